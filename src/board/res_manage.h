// The pictures of candies, specials and the board's border, looked up once. The first one made stays for the run.
#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace mirvo {

class ResManage : public Component {
 public:
  static inline Ref<ResManage> Instance;

  /// The side of a border piece, in world units.
  float CornerSzie = 0.38f;
  /// Concave corners, edges and convex corners, by `CornerDirectionType`.
  std::vector<Sprite> InteriorCorner, LineCorner, OutSidelCorner;
  /// By colour type, the colour bomb included.
  std::vector<Sprite> CandySprite, Candy_Sprite_Shadow;
  /// Row stripes, column stripes, square and wrapped, by colour.
  std::vector<Sprite> Skill_H, Skill_V, Skill_L, Skill_T;

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
};

}  // namespace mirvo
