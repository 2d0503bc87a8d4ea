// How effects are spawned, and those of swaps and specials.
#include "board/effects/effect_manage.h"

#include "board/effects/line_anim.h"
#include "board/game_manage.h"
#include "board/pieces/candy_obj.h"
#include "engine/render/graphic.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "framework/effects.h"
#include "framework/resources/game_object_manager.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

std::string EffectPath(std::string_view path) { return std::string("FXPre/").append(path); }

// The pair goes in twice, as folder and as file: "3H" and "line" give
// "Candy_skill_compose/Candy_skill_3H_compose/Candy_skill_3H_compose_line".
std::string ComposePath(std::string_view pair, std::string_view part) {
  return fmt::format("Candy_skill_compose/Candy_skill_{0}_compose/Candy_skill_{0}_compose_{1}", pair, part);
}

/// Effects are drawn pointing right.
float Turn(int direction) {
  // Indexed by direction number, in degrees: 1 (left) is 180, 2 (right) is 0, 3 (down) is 270 and
  // 4 (up) is 90. Slot 0 has no direction and, like a number outside the table, leaves the effect
  // unturned.
  constexpr float kTurns[] = {0, 180, 0, 270, 90};
  return direction >= 0 && direction < std::ssize(kTurns) ? kTurns[direction] : 0;
}

/// Puts an effect above the items, with all that glows above all that doesn't: however many effects overlap, they
/// then take two draw calls.
class BoardEffect final : public Component {
  void Awake() override {
    for (const Ref<Graphic>& graphic : object->GetAllInChildren<Graphic>()) {
      // A graphic that already has an order keeps it; the others get one of two orders by their
      // blend mode.
      if (!graphic->order) graphic->order = graphic->blend == Blend::Additive ? kAdditiveEffectOrder : kEffectOrder;
    }
  }
};

}  // namespace

MIRVO_COMPONENT(EffectManage);
MIRVO_COMPONENT(BoardEffect);

void EffectManage::Describe(Schema& schema) {
  MIRVO_FIELDS(candyColors, caiqiu_line, caiqiu_light, caiqiu_hit, moqiu_line, moqiu_light, moqiu_hit);
}

// The first instance outlives its scene, and a later one destroys its own object and leaves
// `Instance` alone.
void EffectManage::Awake() {
  if (Instance) {
    object->Destroy();
  } else {
    Instance = this;
    object->KeepAcrossScenes();
  }
  // Goes through `Instance` because `this` may be the duplicate just destroyed. The survivor needs
  // the parent looked up again for the scene that woke this component.
  Instance->ParticleParent = Object::Find("-FXobJ");
}

// The position is local to ParticleParent, so board coordinates can be passed straight in.
Ref<Object> EffectManage::Plain(std::string_view path, Vec2 position, float lifetime) const {
  const Ref<Object> effect = SpawnEffect(EffectPath(path), ParticleParent, lifetime);
  effect->SetLocalPosition(position);
  return effect;
}

Ref<Object> EffectManage::Plain(std::string_view path, Cell cell, float lifetime) const {
  return Plain(path, GameManage::GetPositionByRowCol(cell), lifetime);
}

// The return to the pool is booked as soon as the object is taken, so callers have nothing to
// release and must not use the effect after `lifetime`.
Ref<Object> EffectManage::Pooled(std::string_view path, Ref<Object> parent, float lifetime) {
  const Ref<PoolObject> pooled = GameObjectManager::GetPoolObject(EffectPath(path), parent);
  GameObjectManager::DestroyPoolObject(pooled, lifetime);
  // Clears the placement left from the last use. Callers must therefore set position and rotation
  // after this call, as PlayLine does.
  static_cast<Placement&>(*pooled->object) = {};
  return pooled->object;
}

Ref<Object> EffectManage::Pooled(std::string_view path, Cell cell, float lifetime) const {
  const Ref<Object> effect = Pooled(path, ParticleParent, lifetime);
  effect->SetLocalPosition(GameManage::GetPositionByRowCol(cell));
  return effect;
}

// An effect without a "Tinted" child is left as it is.
void EffectManage::Tint(Ref<Object> effect, int type) const {
  const Ref<Object> tinted = effect->Child("Tinted");
  if (!tinted) return;
  // A type outside the table gets the default colour instead of being skipped, because a pooled
  // effect would otherwise still show the colour of its last use.
  const Color color = type >= 0 && type < std::ssize(candyColors) ? candyColors[type] : Color{};
  for (const Ref<Graphic>& graphic : tinted->GetAllInChildren<Graphic>()) graphic->color = color;
}

// Placed on the cell and not under the candy, so it stays put while the candy moves away.
void EffectManage::PlayCandySwop(Ref<Candy> candy, int Direction) {
  Pooled("Candy_Swop/Candy_Swop", candy->GetCell(), 1)->rotation = Turn(Direction);
}

void EffectManage::PlayCaiqiuGenerate(Ref<Candy> candy) {
  SpawnEffect("FXPre/Caiqiu/Caiqiu_generate/Caiqiu_generate", candy->fxParent, 1);
}

// Judged by `changeToSkillType`, not by the skill the candy has now. For SkillC the light hangs on
// the item and is given no lifetime; the other kinds get a tinted, pooled flash of one second.
void EffectManage::PlayCandyCompose(Ref<Candy> candy) {
  if (candy->changeToSkillType == SkillType::SkillC) {
    Spawn("FXPre/Caiqiu/Caiqiu_static_light/Caiqiu_static_light", candy->fxParent);
  } else {
    Tint(Pooled("Candy_compose/Candy_compose", candy->fxParent, 1), candy->candyType);
  }
}

// Uses the item's present local position rather than its cell, so the effect appears where the
// item is seen even if it is between cells. This relies on ParticleParent sharing the board's
// origin and scale.
void EffectManage::PlayNewPropEff(Ref<Candy> candy) {
  Plain("UI/fx_ui_newProp/fx_ui_newProp", candy->object->LocalPosition(), 2);
}

void EffectManage::PlaySkillEffT(int row, int col, int) { Pooled("Skill/Skill_T/Skill_T", Cell{row, col}, 1); }
void EffectManage::PlaySkillEffT2(int row, int col, int) { Pooled("Skill/Skill_T2/Skill_T2", Cell{row, col}, 1); }
// Hung on the item without a lifetime, unlike the blasts above, which stand on a cell and go back
// to their pool after a second.
void EffectManage::PlayTShakeEff(Ref<Candy> obj) { Spawn("FXPre/Skill/Skill_T2/Skill_T2_candy_light", obj->fxParent); }
void EffectManage::PlayFShakeEff(Ref<Candy> obj) { Spawn("FXPre/Skill/Skill_F/Skill_F2_candy_light", obj->fxParent); }

// One picture serves rows and columns: 0 degrees lies along the row, 90 along the column.
void EffectManage::PlayLine(std::string_view path, Cell cell, float degrees, int type) const {
  const Ref<Object> line = Pooled(path, cell, 1);
  line->rotation = degrees;
  Tint(line, type);
}

// Tests the row against column 0, so `col` has no say in whether the line is shown. A blast at the
// edge can ask for a row beyond the board, and that draws nothing.
void EffectManage::PlaySkillEff_H(int row, int col, int type) {
  if (!Board().OutOfBounds(row, 0)) PlayLine("Skill/Skill_H/Skill_H", {row, col}, 0, type);
}

// The same test for a column: `row` is not checked.
void EffectManage::PlaySkillEff_V(int row, int col, int type) {
  if (!Board().OutOfBounds(0, col)) PlayLine("Skill/Skill_H/Skill_H", {row, col}, 90, type);
}

void EffectManage::PlaySkillEff_3H(int row, int col, int type) {
  if (!Board().OutOfBounds(row, 0)) PlayLine("Skill/Skill_HH/Skill_HH", {row, col}, 0, type);
}

void EffectManage::PlaySkillEff_3V(int row, int col, int type) {
  if (!Board().OutOfBounds(row, 0)) PlayLine("Skill/Skill_HH/Skill_HH", {row, col}, 90, type);
}

// Hangs on the item, so it moves along with it, whereas the line and the boom are placed on the
// cell.
void EffectManage::ComposeLight(std::string_view pair, Ref<Candy> candy, float lifetime) const {
  Tint(SpawnEffect(EffectPath(ComposePath(pair, "light")), candy->fxParent, lifetime), candy->candyType);
}

void EffectManage::ComposeLine(std::string_view pair, Ref<Candy> candy, int direction) const {
  Plain(ComposePath(pair, "line"), candy->GetCell(), 0.7f)->rotation = Turn(direction);
}

void EffectManage::ComposeBoom(std::string_view pair, Ref<Candy> candy) const {
  Plain(ComposePath(pair, "boom"), candy->GetCell(), 1);
}

// `pair` is kept as a view until the delay is over, so it must outlive the call; the string
// literals passed in the header do. With a delay of 0.5 the boom starts at 0.5 and both it and the
// lights end at about 1.5 seconds.
void EffectManage::Join(std::string_view pair, Ref<Candy> candy1, Ref<Candy> candy2, float delay) {
  ComposeLight(pair, candy1, delay + 1);
  ComposeLight(pair, candy2, delay + 1);
  ComposeLine(pair, candy1, SideNumber(candy1->GetCell(), candy2->GetCell()));
  // The cell is read when the boom starts, so it shows where `candy1` is by then.
  candy1->Later(delay, [pair, candy1] { Instance->ComposeBoom(pair, candy1); });
}

// Takes coordinates local to ParticleParent instead of a cell, so the effect can stand between two
// cells.
void EffectManage::PlaySkillSwopCC(float x, float y) {
  Plain("Double_caiqiu/caiqiu_skill_swop/caiqiu_skill_swop", Vec2(x, y), 4);
}

void EffectManage::PlaySkillComposeCC(float x, float y) {
  Plain("Double_caiqiu/Double_caiqiu_compose/Double_caiqiu_compose", Vec2(x, y), 4);
}

void EffectManage::PlaySkillComposeCCEnd(float x, float y) {
  Plain("Double_caiqiu/Double_caiqiu_end/Double_Caiqiu_end", Vec2(x, y), 4);
}

void EffectManage::PlaySkillCEff(Ref<Candy> candy1, Ref<Candy> candy2, float delayTime, float time) {
  SendBeam(caiqiu_line, candy1, candy2, delayTime, time);
}

void EffectManage::PlaySkillMQEff(Ref<Candy> candy1, Ref<Candy> candy2, float delayTime, float time) {
  SendBeam(moqiu_line, candy1, candy2, delayTime, time);
}

// The delay runs on the target, while the source is checked by its serial: if it has gone back to
// its pool in the meantime, even if it is already in use again, no beam is sent.
void EffectManage::SendBeam(Template beam, Ref<Candy> from, Ref<Candy> to, float delay, float travel) {
  to->Later(delay, [=, fromSerial = from->Serial()] {
    if (!from || from->Serial() != fromSerial) return;
    // Init has to follow at once, since it gives the beam its ends and its timing before Update
    // needs them.
    beam.Instantiate(Instance->ParticleParent)->Get<LineAnim>()->Init(from, to, travel);
  });
}

void EffectManage::PlayUICollect(std::string_view name) {
  SpawnEffect(fmt::format("FXPre/UI/Collect/{}", name), GameScene::Instance->TargetMoveParent, 2);
}

// Swings around full size and settles at 1 after 0.55 seconds in all.
void EffectManage::PlayScale(Ref<Object> trs) {
  Tween::ScaleSteps(trs, {{1.1f, 0.2f}, {0.8f, 0.1f}, {1.04f, 0.1f}, {0.92f, 0.1f}, {1, 0.05f}});
}

}  // namespace mirvo
