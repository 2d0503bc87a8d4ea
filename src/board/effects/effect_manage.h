// Shows the board's effects. It is told what to show and where, and decides nothing; only the push wave and the beams
// touch the items. The frequent effects come from pools, and the others are destroyed when their time is up.
#pragma once

#include <string_view>
#include <vector>

#include "board/grid.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/scene/object.h"

namespace mirvo {

class Candy;
class Top;

class EffectManage : public Component {
 public:
  static inline Ref<EffectManage> Instance;

  // Removals and hits.
  void PlayCandyRemove(Ref<Candy> candy);
  void PlayCandyRemoveLight(Ref<Candy> candy);
  /// For a colour bomb or an obstacle; `isRemove` is false for a hit that it survives.
  void PlayCandyRemove2(Ref<Candy> candy, bool isRemove);
  void PlayCake_Remove_1(int row, int col) { PlayCake_Remove(1, row, col); }
  void PlayCake_Remove_2(int row, int col) { PlayCake_Remove(2, row, col); }
  void PlayCake_Remove_3(int row, int col) { PlayCake_Remove(3, row, col); }
  void PlayCake_Remove_4(int row, int col) { PlayCake_Remove(4, row, col); }
  void PlayCookieRemove1(int row, int col) { PlayCookieRemove(1, row, col); }
  void PlayCookieRemove2(int row, int col) { PlayCookieRemove(2, row, col); }
  void PlayBearRemove(int row, int col);
  void PlayCaiqiuRemove(int row, int col);
  void PlayCandyRemovePZ(Ref<Candy> candy, std::string_view name);
  void PlayCandyRemovePZ2(Ref<Candy> candy, std::string_view name);
  /// 1 when the jar bursts, 2 when it cracks.
  void PlayCandyRemoveMFG(Ref<Candy> candy, int index);
  void PlayBreadmaker(Ref<Candy> candy, std::string_view name);
  /// The animation stands in for the item's picture, which comes back after it unless this is the `end`.
  void PlayFishRemove(Ref<Candy> candy, std::string_view name, bool isFish, bool end);
  void PlayTopRemove(Ref<Top> top);
  void PlayJellyRemove(int row, int col);
  void PlayNetRemove(int row, int col);
  void PlayXiangziRemove(int row, int col, std::string_view name, std::string_view animname);
  void PlayDownRemove(int row, int col, int type);
  void PlayIceRemove1(int row, int col) { PlayIceRemove(1, row, col); }
  void PlayIceRemove2(int row, int col) { PlayIceRemove(2, row, col); }
  void PlayIceRemove3(int row, int col) { PlayIceRemove(3, row, col); }
  void PlayIceRemove4(int row, int col) { PlayIceRemove(4, row, col); }
  void PlayJamLianyi(int row, int col);
  void PlayJamBaodian(int row, int col);
  void PlayFloorLight(Ref<Candy> /*candy*/) {}

  // Swaps and new specials. A direction is 1 left, 2 right, 3 down or 4 up.
  void PlayCandySwop(Ref<Candy> candy, int Direction);
  void PlayCaiqiuGenerate(Ref<Candy> candy);
  void PlayCandyCompose(Ref<Candy> candy);
  void PlayNewPropEff(Ref<Candy> candy);

  // Blasts and lines; `type` is the colour.
  void PlaySkillEffT(int row, int col, int type);
  void PlaySkillEffT2(int row, int col, int type);
  void PlayTShakeEff(Ref<Candy> obj);
  void PlayFShakeEff(Ref<Candy> obj);
  void PlaySkillEff_H(int row, int col, int type);
  void PlaySkillEff_V(int row, int col, int type);
  void PlaySkillEff_3H(int row, int col, int type);
  void PlaySkillEff_3V(int row, int col, int type);

  // Two specials join.
  void PlayCandySkillComposeHVLight(Ref<Candy> candy, float tiem) { ComposeLight("HV", candy, tiem); }
  void PlayCandySkillComposeHVBoom(Ref<Candy> candy) { ComposeBoom("HV", candy); }
  void PlayCandySkillCompose3HVLight(Ref<Candy> candy, float tiem) { ComposeLight("3HV", candy, tiem); }
  void PlayCandySkillCompose3HVLine(Ref<Candy> candy, int Direction) { ComposeLine("3HV", candy, Direction); }
  void PlayCandySkillCompose3HVBoom(Ref<Candy> candy) { ComposeBoom("3HV", candy); }
  void PlayCandySkillCompose3HLight(Ref<Candy> candy, float tiem) { ComposeLight("3H", candy, tiem); }
  void PlayCandySkillCompose3HLine(Ref<Candy> candy, int Direction) { ComposeLine("3H", candy, Direction); }
  void PlayCandySkillCompose3HBoom(Ref<Candy> candy) { ComposeBoom("3H", candy); }
  void PlaySBoom(Ref<Candy> candy1, Ref<Candy> candy2, float delaytime) { Join("3H", candy1, candy2, delaytime); }
  void PlayBBoom(Ref<Candy> candy1, Ref<Candy> candy2, float delaytime) { Join("3HV", candy1, candy2, delaytime); }
  void PlaySkillSwopCC(float x, float y);
  void PlaySkillComposeCC(float x, float y);
  void PlaySkillComposeCCEnd(float x, float y);

  // The colour bomb and the magic ball. A beam sets off after `delayTime` and reaches `candy2` in `time`.
  void PlayCaiqiuLight(Ref<Object> obj) { caiqiu_light.Instantiate(obj); }
  void PlayCaiqiuHit(Ref<Object> obj) { caiqiu_hit.Instantiate(obj); }
  void PlayMQLight(Ref<Object> obj, float time) { moqiu_light.Instantiate(obj)->Destroy(time); }
  void PlayMQHit(Ref<Object> obj) { moqiu_hit.Instantiate(obj); }
  void PlaySkillCEff(Ref<Candy> candy1, Ref<Candy> candy2, float delayTime, float time);
  void PlaySkillMQEff(Ref<Candy> candy1, Ref<Candy> candy2, float delayTime, float time);

  /// After `time`, shoves the three rings of items around a big blast outward and back. The board stays busy for it.
  void PlayBoomAnim2(Ref<Candy> candy, float time);
  void PlayBoomAnim3_1(int row, int col, float time, int index, float moveTime, float move);
  void PlayBoomAnim3_2(int row, int col, float time, int index, float moveTime);
  /// Smaller blasts push nothing.
  void PlayBoomAnim(Ref<Candy> /*candy*/, float /*time*/, int /*index*/) {}

  // The goal bar.
  void PlayUICollect(std::string_view name);
  static void PlayScale(Ref<Object> trs);

  void Describe(Schema& schema) override;

 private:
  void Awake() override;

  // By the level of the piece, from 1.
  void PlayCake_Remove(int level, int row, int col);
  void PlayCookieRemove(int level, int row, int col);
  void PlayIceRemove(int level, int row, int col);

  // Paths are below "FXPre/". Each answers the effect.
  Ref<Object> Plain(std::string_view path, Vec2 position, float lifetime) const;
  Ref<Object> Plain(std::string_view path, Cell cell, float lifetime) const;
  static Ref<Object> Pooled(std::string_view path, Ref<Object> parent, float lifetime);
  Ref<Object> Pooled(std::string_view path, Cell cell, float lifetime) const;
  /// Gives a candy's colour to what lies below the effect's child "Tinted".
  void Tint(Ref<Object> effect, int type) const;

  void PlayLine(std::string_view path, Cell cell, float degrees, int type) const;
  void ComposeLight(std::string_view pair, Ref<Candy> candy, float lifetime) const;
  void ComposeLine(std::string_view pair, Ref<Candy> candy, int direction) const;
  void ComposeBoom(std::string_view pair, Ref<Candy> candy) const;
  void Join(std::string_view pair, Ref<Candy> candy1, Ref<Candy> candy2, float delay);
  void SendBeam(Template beam, Ref<Candy> from, Ref<Candy> to, float delay, float travel);

  /// Shares the board's origin and scale.
  Ref<Object> ParticleParent;
  /// By colour type.
  std::vector<Color> candyColors;
  Template caiqiu_line, caiqiu_light, caiqiu_hit;
  Template moqiu_line, moqiu_light, moqiu_hit;
};

}  // namespace mirvo
