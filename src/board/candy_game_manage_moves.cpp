// The controller's search for possible moves, and the two things that rest on it: the hint and the reshuffle.
#include <algorithm>
#include <span>

#include "board/candy_game_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_manage.h"
#include "board/rules/remove_manage.h"
#include "engine/core/guarded_action.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "platform/ad_placement.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using Move = CandyGameManage::Move;

constexpr double kStalemateInterval = 1;
constexpr double kTipInterval = 5;
constexpr int kMatchTipOrder = 10;
constexpr int kPairTipOrder = 15;

/// With fewer movable candies than this, a board without a move is left as it is.
constexpr int kFewestToReshuffle = 8;
constexpr int kMostShuffleTries = 100;
/// Reshuffles in a row that can only start the board with a match, which the match pass then plays without the player.
/// After so many the board is dead, so that it can't go on playing itself for ever.
constexpr int kMostRescues = 3;
constexpr float kShuffleTryInterval = 0.02f;
constexpr float kShuffleGlideTime = 1;
constexpr float kShufflePause = 2;
/// How long the player has the board, to use a booster, after a reshuffle that found nothing.
constexpr double kRestAfterVainShuffle = 10;
constexpr double kDeadBoardGrace = 3;

constexpr Cell kUp = Step(OrientationType::Up), kDown = Step(OrientationType::Down);
constexpr Cell kLeft = Step(OrientationType::Left), kRight = Step(OrientationType::Right);

/// A swap that makes a match with a candy, as offsets from that candy.
struct Pattern {
  Cell givesWay;
  Cell movesIn;
  /// The rest of the match, which is in place already: one more for a line, two for a square.
  Cell standing;
  std::optional<Cell> alsoStanding{};
};

/// The hint shows the first move found, so the order matters.
constexpr Pattern kPatterns[] = {
    // The end of a line.
    {kRight, kRight + kUp, kLeft},
    {kRight, kRight + kDown, kLeft},
    {kRight, kRight + kRight, kLeft},
    {kLeft, kLeft + kUp, kRight},
    {kLeft, kLeft + kDown, kRight},
    {kLeft, kLeft + kLeft, kRight},
    {kDown, kDown + kRight, kUp},
    {kDown, kDown + kLeft, kUp},
    {kDown, kDown + kDown, kUp},
    {kUp, kUp + kRight, kDown},
    {kUp, kUp + kLeft, kDown},
    {kUp, kUp + kUp, kDown},
    // The middle of a line.
    {kRight, kRight + kUp, kRight + kRight},
    {kRight, kRight + kDown, kRight + kRight},
    {kUp, kUp + kRight, kUp + kUp},
    {kUp, kUp + kLeft, kUp + kUp},
    // The corner of a square.
    {kDown, kDown + kDown, kLeft, kLeft + kDown},
    {kDown, kDown + kRight, kLeft, kLeft + kDown},
    {kUp, kUp + kUp, kLeft, kLeft + kUp},
    {kUp, kUp + kRight, kLeft, kLeft + kUp},
    {kDown, kDown + kDown, kRight, kRight + kDown},
    {kDown, kDown + kLeft, kRight, kRight + kDown},
    {kUp, kUp + kUp, kRight, kRight + kUp},
    {kUp, kUp + kLeft, kRight, kRight + kUp},
};

/// The item at an offset. A neighbour counts only while it is idle; one further away always does.
Ref<Candy> ItemAt(const Candy& from, Cell offset) {
  const Ref<Candy> item = Board().GetCandy(from.GetCell() + offset);
  const bool isNeighbour = std::abs(offset.row) <= 1 && std::abs(offset.col) <= 1;
  return item && (!isNeighbour || item->GetIsNone()) ? item : nullptr;
}

bool CanSwap(Ref<Candy> item) { return item && item->IsCanMove() && item->IsCanChange(); }

/// Whether the item is of the colour and may match where it stands, as the match pass sees it.
bool StandsReady(Ref<Candy> item, int color) { return item && item->candyType == color && item->CanJoinMatch(); }

void AddPairs(Ref<Candy> candy, bool (*isPartner)(const Candy&), std::vector<Move>& moves) {
  if (!candy->IsCanMove()) return;
  for (const Cell side : {kRight, kLeft, kUp, kDown}) {
    const Ref<Candy> partner = ItemAt(*candy, side);
    if (partner && partner->IsCanMove() && isPartner(*partner)) moves.push_back({partner, candy});
  }
}

bool IsCandy(const Candy& item) { return !IsObstacle(item.candyType); }
bool IsSpecial(const Candy& item) { return item.nowSkillType != SkillType::None; }

void CheckSkillC(Ref<Candy> candy, std::vector<Move>& moves) {
  if (candy->candyType == kColorBomb) AddPairs(candy, IsCandy, moves);
}

void CheckSkill(Ref<Candy> candy, std::vector<Move>& moves) {
  if (IsSpecial(*candy)) AddPairs(candy, IsSpecial, moves);
}

void CheckChangeMatch(Ref<Candy> candy, const Pattern& pattern, std::vector<Move>& moves) {
  const int color = candy->candyType;
  const Ref<Candy> standing = ItemAt(*candy, pattern.standing);
  if (!StandsReady(standing, color)) return;
  const Ref<Candy> alsoStanding = pattern.alsoStanding ? ItemAt(*candy, *pattern.alsoStanding) : nullptr;
  if (pattern.alsoStanding && !StandsReady(alsoStanding, color)) return;
  const Ref<Candy> givesWay = ItemAt(*candy, pattern.givesWay);
  const Ref<Candy> movesIn = ItemAt(*candy, pattern.movesIn);
  if (!CanSwap(givesWay) || !CanSwap(movesIn) || movesIn->candyType != color) return;

  moves.push_back({givesWay, movesIn, candy, standing});
  if (alsoStanding) moves.back().push_back(alsoStanding);
}

void CandyCanRemove(Ref<Candy> candy, std::vector<Move>& moves) {
  if (!IsColor(candy->candyType) || !StandsReady(candy, candy->candyType)) return;
  for (const Pattern& pattern : kPatterns) CheckChangeMatch(candy, pattern, moves);
}

/// In scan order.
CandyList MovableItems(bool (*isWanted)(const Candy&)) {
  CandyList items;
  for (const Cell cell : AllCells()) {
    const Ref<Candy> candy = Board().GetCandy(cell);
    if (candy && isWanted(*candy) && candy->IsCanMove()) items.push_back(candy);
  }
  return items;
}

void ShowMove(const Move& move) {
  const bool isPair = move.size() == 2;
  for (const Ref<Candy>& candy : std::span(move).subspan(isPair ? 0 : 1)) candy->ShowTip();
  move[1]->ShowTipMove(move[0], isPair ? kPairTipOrder : kMatchTipOrder);
}

/// In the grid only; nothing moves on the screen yet.
void Arrange(const CandyList& items, const std::vector<Cell>& cells) {
  for (std::size_t index = 0; index < items.size(); ++index) {
    items[index]->ChangeRowAndCol(cells[index].row, cells[index].col);
  }
}

void GlideToCell(Ref<Candy> candy) {
  candy->Raise();
  Tween::MoveLocal(candy->object, GameManage::GetPositionByRowCol(candy->GetCell()), kShuffleGlideTime)
      .OnComplete({candy.Get(), &Candy::Lower});
}

}  // namespace

bool CandyGameManage::ChekRemoveCandy() {
  canRemoveCandy.clear();
  for (const auto search : {CheckSkillC, CheckSkill, CandyCanRemove}) {
    for (const Cell cell : AllCells()) {
      if (const Ref<Candy> candy = GetCandy(cell)) search(candy, canRemoveCandy);
    }
  }
  if (!canRemoveCandy.empty() || std::ssize(MovableItems(IsCandy)) < kFewestToReshuffle) return true;
  Logger::Info("死局了");
  return false;
}

bool CandyGameManage::IsMatch3(Ref<Candy> candy) {
  // The match pass's own test, so that the reshuffle neither refuses a try for a line that a cover keeps from matching
  // nor takes one with a match that the pass would play.
  return CandyManage::CheckCanRemvoe(candy);
}

void CandyGameManage::CheckStalemate() {
  if (!Time::Reached(stalemateTime_ + kStalemateInterval)) return;
  stalemateTime_ = Time::Now();
  if (!ChekRemoveCandy()) {
    StartRoutine(GameStalemate());
  } else if (canRemoveCandy.empty()) {
    // Too few items to shuffle.
    GiveUpDeadBoard();
  } else {
    deadSince_.reset();
    rescues_ = 0;
  }
}

void CandyGameManage::GiveUpDeadBoard() {
  GameScene& scene = *GameScene::Instance;
  if (scene.isWin || scene.GetGameWinByChange()) return;
  // The hammer, the brush and the glove work on the board itself.
  for (int booster = GameSceneProp::kHammer; booster <= GameSceneProp::kGlove; ++booster) {
    if (UserData::Instance->GetUserPropByID(booster) > 0) return;
  }
  // Seen still for a moment, so that the loss does not come out of nowhere.
  if (!deadSince_) deadSince_ = Time::Now();
  if (!Time::Reached(*deadSince_ + kDeadBoardGrace)) return;
  Logger::Info("No move is left, and none can be made");
  // The board's own step: a refused save of the loss is told, with Try Again, rather than met again unseen.
  GuardedAction([] {
    if (GameScene::Instance) GameScene::Instance->GiveUp(EMAdLocaltion::InterstitialFail, EMLevelState::fail);
  });
}

void CandyGameManage::CheckTip() {
  // A reshuffle that began in this frame has put the items in cells where they are not to be seen yet.
  if (isGameStalemate || !Time::Reached(tipTime_ + kTipInterval)) return;
  ResetTipTime();
  if (ChekRemoveCandy() && !canRemoveCandy.empty()) ShowMove(canRemoveCandy.front());
}

Routine CandyGameManage::GameStalemate() {
  if (isGameStalemate) co_return;
  PlaySound(AudioKey::candy_shuffling);
  isGameStalemate = true;
  // The board has had no move since now; a reshuffle that finds none gives it up at once, however long it took.
  if (!deadSince_) deadSince_ = Time::Now();

  CandyList items = MovableItems([](const Candy& item) { return IsColor(item.candyType); });
  std::vector<Cell> cells;
  for (const Ref<Candy>& candy : items) cells.push_back(candy->GetCell());

  // An arrangement is taken when it has a move and no match. Failing that, one that starts with a match still gets the
  // game going, as the match pass plays it; but that may leave the board without a move again, and so for ever.
  // Failing both, the items lie as in the last try without a match, or as they lay, and the board is dead.
  CandyList shown = items, rescue;
  bool accepted = false;
  for (int attempt = 0; attempt < kMostShuffleTries && !accepted; ++attempt) {
    Random::Game().Shuffle(items);
    Arrange(items, cells);
    co_await Seconds(kShuffleTryInterval);
    if (std::ranges::any_of(items, IsMatch3)) {
      Logger::Info("  ======= 新地方能进行三消 ======== ");
      rescue = items;
      continue;
    }
    shown = items;
    accepted = ChekRemoveCandy() && !canRemoveCandy.empty();
  }
  const bool rescued = !accepted && !rescue.empty() && rescues_ < kMostRescues;
  if (accepted) Logger::Info("  ======= 找到新位置了 ======== ");
  if (rescued) {
    ++rescues_;
    shown = rescue;
  }
  Arrange(shown, cells);
  const bool dead = !accepted && !rescued;
  if (dead) stalemateTime_ = Time::Now() + kShufflePause + kRestAfterVainShuffle;

  std::ranges::for_each(items, GlideToCell);
  co_await GameStalemateEnd(kShufflePause);
  if (dead) GiveUpDeadBoard();
}

Routine CandyGameManage::GameStalemateEnd(float time) {
  co_await Seconds(time);
  isGameStalemate = false;
}

}  // namespace mirvo
