/*
 * Runs the mascot as a small state machine of skeleton clips. PlayAnim maps a requested state to a
 * clip, with some requests bent by the moves left, and Play loops it only if it is the loop of a
 * mood. When a clip that plays once ends, OnClipEnd chooses what follows: a lead-in passes into
 * its loop, anything else into an idle.
 */
#include "level/game_scene_role.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

constexpr std::array<std::string_view, 4> kIdles{"static", "static01", "static02", "static03"};

/// What is not listed here plays once, and is followed by an idle.
struct Mood {
  std::string_view leadIn, loop;
};
constexpr std::array<Mood, 3> kMoods{{{"static_3bu", "3bu"}, {"3bu_loser", "loser"}, {"3bu_to_succeed", "succeed"}}};

bool Loops(std::string_view clip) { return std::ranges::count(kMoods, clip, &Mood::loop) > 0; }

// A name that is not an idle erases nothing, so there are three or four clips to pick from.
std::string_view IdleOtherThan(std::string_view last) {
  std::vector<std::string_view> idles(kIdles.begin(), kIdles.end());
  std::erase(idles, last);
  return Random::Decoration().Pick(idles);
}

}  // namespace

MIRVO_COMPONENT(GameSceneRole);

void GameSceneRole::Describe(Schema& schema) { MIRVO_FIELDS(roleAnimation); }

void GameSceneRole::Start() { roleAnimation->onComplete.Add({this, &GameSceneRole::OnClipEnd}); }

void GameSceneRole::PlayAnim(std::string_view name, std::string_view oldName) {
  const bool worried = GameScene::Instance->iMoveNum <= kWorryMoves;
  if (name == "static") {
    Play(IdleOtherThan(oldName));
  } else if (name == "skill_compose") {
    if (!worried) Play(name);
  } else if (name == "succeed") {
    Play(worried ? "3bu_to_succeed" : name);
  } else if (name == "AddMove") {
    Play("loser_to_static");
  } else {
    // Of the remaining names, only lead-ins and loops pass through; an unknown one falls back to
    // "static".
    Play(name == "static_3bu" || name == "3bu_loser" || Loops(name) ? name : "static");
  }
}

void GameSceneRole::Play(std::string_view clip) { roleAnimation->Play(clip, Loops(clip)); }

void GameSceneRole::OnClipEnd(std::string_view clip) {
  // Without this, a loop that reports the end of a pass would be replaced by an idle.
  if (Loops(clip)) return;
  const auto* const mood = std::ranges::find(kMoods, clip, &Mood::leadIn);
  Play(mood != kMoods.end() ? mood->loop : IdleOtherThan(clip));
}

}  // namespace mirvo
