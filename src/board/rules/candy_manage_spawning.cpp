// Making items and choosing their keys.
#include <algorithm>

#include "board/game_manage.h"
#include "board/layers/floor.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_manage.h"
#include "engine/core/random.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {
namespace {

constexpr std::string_view kItemTemplate = "GameScene/GameObj/CandyObj";
constexpr int kFishGoal = 7;

/// By the special code of a level's cell.
constexpr std::pair<std::string_view, SkillType> kPresetSpecials[] = {
    {"1", SkillType::SkillH}, {"2", SkillType::SkillV}, {"3", SkillType::SkillT}, {"4", SkillType::SkillF}};

/// The offsets of the cells that would make a match with a cell.
using Pattern = std::span<const Cell>;

// Offsets are {row, col}, and rows count upwards: {1, 0} is the cell above.
constexpr Cell kTwoLeft[] = {{0, -1}, {0, -2}};
constexpr Cell kTwoRight[] = {{0, 1}, {0, 2}};
constexpr Cell kTwoUp[] = {{1, 0}, {2, 0}};
constexpr Cell kTwoDown[] = {{-1, 0}, {-2, 0}};
constexpr Cell kSquareLeftUp[] = {{0, -1}, {1, 0}, {1, -1}};
constexpr Cell kSquareRightUp[] = {{0, 1}, {1, 0}, {1, 1}};
constexpr Cell kSquareLeftDown[] = {{0, -1}, {-1, 0}, {-1, -1}};
constexpr Cell kSquareRightDown[] = {{0, 1}, {-1, 0}, {-1, 1}};
constexpr Cell kLeftAndRight[] = {{0, -1}, {0, 1}};
constexpr Cell kUpAndDown[] = {{-1, 0}, {1, 0}};

// A cell can be the end of a line of three (four ways), a corner of a square (four) or the middle
// of a line (two), which makes these ten. GetRandomCandy sizes its list of excluded keys by this
// array.
constexpr Pattern kPatterns[] = {kTwoLeft,       kTwoRight,       kTwoUp,           kTwoDown,      kSquareLeftUp,
                                 kSquareRightUp, kSquareLeftDown, kSquareRightDown, kLeftAndRight, kUpAndDown};

/// Whether all cells of the pattern hold an item that passes the test.
template <class Test>
bool Fills(Cell cell, Pattern pattern, Test test) {
  return std::ranges::all_of(pattern, [&](Cell offset) {
    const Ref<Candy> candy = Board().GetCandy(cell + offset);
    return candy && test(*candy);
  });
}

// The key that all cells of the pattern share, or empty. The view points into the first item's own
// key, so use it before that item changes. The cell itself is not looked at and may be empty.
std::string_view SharedKey(Cell cell, Pattern pattern) {
  const Ref<Candy> first = Board().GetCandy(cell + pattern.front());
  if (!first || !Fills(cell, pattern, [&](const Candy& other) { return other.key == first->key; })) return {};
  return first->key;
}

/// Pieces that never match are only kept from standing three high.
bool StartsInMatch(const Candy& candy) {
  const auto completes = [&](Pattern pattern) {
    return Fills(candy.GetCell(), pattern, [&](const Candy& other) { return other.candyType == candy.candyType; });
  };
  // For a piece without a colour the test sees a stack of three only from its middle item, not
  // from either end.
  return IsColor(candy.candyType) ? std::ranges::any_of(kPatterns, completes) : completes(kUpAndDown);
}

bool IsRandomCell(Cell cell) {
  return !FloorManage::isNullGrid(cell.row, cell.col) &&
         LevelManage::GetObjKeyByID(LevelManage::Instance->obj[cell]) == kRandomKey;
}

void PlaceFixedItem(Cell cell) {
  const std::string& text = LevelManage::Instance->obj[cell];
  const std::string_view key = LevelManage::GetObjKeyByID(text);
  const std::string_view code = LevelManage::GetObjSkillByID(text);
  const Ref<Candy> candy = CandyManage::CandyInstantiate(cell.row, cell.col, key, true, true);
  // This code makes a special only of an item of this one kind; the codes in the table below apply
  // to any kind. Any other code leaves the item plain.
  if (candy->objKey == GameObjKey::G && code == "0") candy->ChangeToSkill(SkillType::SkillC, false, true);
  for (const auto& [presetCode, special] : kPresetSpecials) {
    if (code == presetCode) candy->ChangeToSkill(special, false, true);
  }
}

/// A weighted draw among the allowed keys. When none has any weight, the first; when none is allowed, the first of all.
template <class Test>
const std::string& Draw(const std::vector<LevelObject>& chances, Test isAllowed) {
  int total = 0;
  for (const LevelObject& chance : chances) total += isAllowed(chance) ? chance.value : 0;
  // With allowed weights 3 and 5 the total is 8. A draw of 4 becomes 1 at the first key and -4 at
  // the second, which is taken.
  int drawn = Random::Game().Int(0, total);
  for (const LevelObject& chance : chances) {
    // The test comes first so that a barred key takes nothing off the draw, just as it added
    // nothing to the total. A key of weight 0 can't turn the draw negative, so it is passed over
    // here.
    if (isAllowed(chance) && (drawn -= chance.value) < 0) return chance.key;
  }
  const auto first = std::ranges::find_if(chances, isAllowed);
  // The last resort reads the front of the list, so the level must supply at least one key.
  return first != chances.end() ? first->key : chances.front().key;
}

}  // namespace

void CandyManage::InitCandy() {
  iCandyNum = 0;
  for (const Cell cell : AllCells()) {
    if (FloorManage::isNullGrid(cell.row, cell.col)) continue;
    ++iCandyNum;
    // Fixed items go first, so that the later passes find them in place.
    if (!IsRandomCell(cell)) PlaceFixedItem(cell);
  }
  for (const Cell cell : AllCells()) {
    if (IsRandomCell(cell) && FloorManage::isCreateCandy(cell.row, cell.col)) {
      // Drawn without a cell, so no column preset, clam or match test comes into play. Matches are
      // dealt with in the next pass, when all neighbours are there.
      CandyInstantiate(cell.row, cell.col, GetRandomCandy(), true, true);
    }
  }
  Board().ForEachCandy([this](Candy& candy) {
    // Fixed items are left alone, even where they stand in a match.
    if (IsRandomCell(candy.GetCell())) RerollUntilUnmatched(&candy);
  });
}

void CandyManage::RerollUntilUnmatched(Ref<Candy> candy) {
  std::vector<std::string> tried;
  // Each round bars one more key, so the loop ends at the latest when the list of keys is used up.
  // A colour that passes leaves no match through its cell, so it can't spoil the cells checked
  // before it.
  while (StartsInMatch(*candy)) {
    tried.push_back(candy->key);
    std::string next = GetRandomCandy(tried);
    // When every key would match, the draw comes back to one that was tried, and the level opens with a match. The key
    // is drawn again among all, since always the first would line up a colour bomb on a board of few colours.
    if (std::ranges::find(tried, next) != tried.end()) return candy->ChangeTo(GetRandomCandy());
    candy->ChangeTo(next);
  }
}

Ref<Candy> CandyManage::CandyInstantiate(int row, int col, std::string_view key, bool setPostion, bool isSetCandy) {
  const Ref<Object> object = GameObjectManager::GetPoolObject(kItemTemplate, Board().CandyObjParent)->object;
  // Without `setPostion` the caller must place the object itself, as a refill does to start it
  // above the board.
  if (setPostion) object->SetLocalPosition(GameManage::GetPositionByRowCol(row, col));
  const std::string_view part = LevelManage::GetObjIndexByID(LevelManage::Instance->obj[{row, col}]);
  const Ref<Candy> candy = object->Get<Candy>();
  // A part that can't be read as a number counts as 1.
  candy->Init(key, row, col, isSetCandy, ParseNumber<int>(part).value_or(1));
  return candy;
}

void CandyManage::Refresh() {
  Board().ForEachCandy([](Candy& candy) { candy.RefreshAnim(); });
}

std::string CandyManage::GetRandomCandy(std::span<const std::string> candyKey, int row, int col) {
  // Both results below return at once, so neither `candyKey` nor the match test holds for them: a
  // preset may complete a match.
  if (col != kNoCell.col) {
    if (const std::string_view preset = Board().GetYuliuKey(col); preset != kRandomKey) return std::string(preset);
    if (const std::string_view clam = NextFishKey(); !clam.empty()) return std::string(clam);
  }

  std::array<std::string_view, std::size(kPatterns)> outKey;
  if (row != kNoCell.row && col != kNoCell.col) {
    // Two A to the left and a B both above and below bar A and B alike. Patterns with mixed or
    // missing items bar nothing.
    std::ranges::transform(kPatterns, outKey.begin(), [&](Pattern pattern) { return SharedKey({row, col}, pattern); });
  }
  return Draw(LevelManage::Instance->gemSpawnChance, [&](const LevelObject& chance) {
    return std::ranges::count(candyKey, chance.key) == 0 && std::ranges::count(outKey, chance.key) == 0;
  });
}

std::string_view CandyManage::NextFishKey() {
  if (LevelManage::Instance->iLevelType != kFishGoal) return {};
  int full = 0, empty = 0;
  Board().ForEachCandy([&](const Candy& candy) {
    full += candy.iFuction == PieceFunction::FishBox;
    empty += candy.iFuction == PieceFunction::Fish;
  });
  const int needed = Board().GetTarget7();
  // With 3 needed, 2 of the first kind and 1 of the second still allow another; 2 and 2 do not,
  // nor do 3 of the first alone.
  if (full == needed || full + empty > needed) return {};

  const auto coin = [] { return Random::Game().Int(0, 2) == 0; };
  // Never true twice running: after a true one the coin isn't even thrown. Otherwise the chance is
  // one half, which comes to about one in three over time. Changing the order of these throws
  // changes what a given random stream deals.
  noFishBox_ = !noFishBox_ && coin();
  if (noFishBox_) return coin() ? "YU6" : "YU5";
  return coin() ? "YU2" : "YU3";
}

std::string CandyManage::GetRandomCandy2() {
  std::vector<LevelObject> counts;
  Board().ForEachCandy([&](Candy& candy) {
    // Items that fail one of these tests are not counted, however many share their key.
    if (!candy.isCanMatchRemove() || !candy.GetIsNone() || !candy.RemoveBySkill()) return;
    auto count = std::ranges::find(counts, candy.key, &LevelObject::key);
    if (count == counts.end()) count = counts.insert(count, {candy.key});
    ++count->value;
  });
  // On a tie the key that was met first wins, and "A" stands in when no item qualifies.
  return counts.empty() ? "A" : std::ranges::max_element(counts, {}, &LevelObject::value)->key;
}

// These ten differ only in the pattern they pass on, and the view they return lasts no longer than
// the one from SharedKey.
std::string_view CandyManage::GetLeft(int row, int col) { return SharedKey({row, col}, kTwoLeft); }
std::string_view CandyManage::GetRight(int row, int col) { return SharedKey({row, col}, kTwoRight); }
std::string_view CandyManage::GetUp(int row, int col) { return SharedKey({row, col}, kTwoUp); }
std::string_view CandyManage::GetDown(int row, int col) { return SharedKey({row, col}, kTwoDown); }
std::string_view CandyManage::GetLeftUP(int row, int col) { return SharedKey({row, col}, kSquareLeftUp); }
std::string_view CandyManage::GetRightUP(int row, int col) { return SharedKey({row, col}, kSquareRightUp); }
std::string_view CandyManage::GetLeftDown(int row, int col) { return SharedKey({row, col}, kSquareLeftDown); }
std::string_view CandyManage::GetRightDown(int row, int col) { return SharedKey({row, col}, kSquareRightDown); }
std::string_view CandyManage::GetLeftRight(int row, int col) { return SharedKey({row, col}, kLeftAndRight); }
std::string_view CandyManage::GetUpDown(int row, int col) { return SharedKey({row, col}, kUpAndDown); }

}  // namespace mirvo
