// The other components of the item template: its links, and its hooks into the pool.
#pragma once

#include "board/pieces/candy.h"
#include "framework/resources/pool_object.h"

namespace mirvo {

class CandyTransform : public Component {
 public:
  Ref<SpriteRenderer> candySprite, candySkillSprite, candyShadowSprite;
  Ref<Object> fxParent, tipFX;

  void Describe(Schema& schema) override;
};

class CandyPool : public PoolObject {
 private:
  void OnCreate() override;
  void OnFetch() override;
  void OnRecycle() override;

  Ref<Candy> candy_;
};

/// For a pooled part of an item that has nothing to reset.
class CandyParPool : public PoolObject {};

}  // namespace mirvo
