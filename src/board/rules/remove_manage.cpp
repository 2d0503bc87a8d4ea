// The match test of one item. The passes over the board are in remove_manage_passes.cpp.
#include "board/rules/remove_manage.h"

#include <algorithm>

#include "board/game_manage.h"
#include "board/layers/down.h"
#include "board/pieces/candy.h"

namespace mirvo {
namespace {

constexpr int kShortestMatch = 3;

struct Axis {
  OrientationType back;
  OrientationType forth;
};

constexpr Axis kAlongRow{OrientationType::Left, OrientationType::Right};
constexpr Axis kAlongColumn{OrientationType::Up, OrientationType::Down};

/// A straight line of items that match each other.
struct Run {
  Cell first;
  Axis axis{};
  int length = 1;

  Ref<Candy> operator[](int index) const { return Board().GetCandy(first + Step(axis.forth) * index); }
};

/// Which items a match takes.
enum class Shape { Row, Column, Cross, Square };

struct MatchRule {
  int shortestRow;
  int shortestColumn;
  /// The best special found so far that this rule still overrides.
  SkillType beats;
  SkillType makes;
  Shape takes;
};

/// Tried in this order on each item of a group, so the last one that applies stands. Stripes run across their match.
constexpr MatchRule kMatchRules[] = {
    {5, 1, SkillType::SkillT, SkillType::SkillC, Shape::Row},
    {1, 5, SkillType::SkillT, SkillType::SkillC, Shape::Column},
    {3, 3, SkillType::SkillV, SkillType::SkillT, Shape::Cross},
    {4, 1, SkillType::SkillH, SkillType::SkillV, Shape::Row},
    {1, 4, SkillType::SkillF, SkillType::SkillH, Shape::Column},
    {2, 2, SkillType::None, SkillType::SkillF, Shape::Square},
    {3, 1, SkillType::None, SkillType::None, Shape::Row},
    {1, 3, SkillType::None, SkillType::None, Shape::Column},
};

/// A rule that applies, with the item that it applies to and the runs through it.
struct Match {
  const MatchRule* rule = nullptr;
  Ref<Candy> member;
  Run row;
  Run column;

  SkillType Makes() const { return rule ? rule->makes : SkillType::None; }
};

/// Whether an item that can match with the candy stands at an offset from it.
bool MatchesAt(const Candy& candy, Cell offset) {
  return candy.MatchesWith(Board().GetCandy(candy.GetCell() + offset).Get());
}

Run RunThrough(const Candy& candy, Axis axis) {
  const int before = candy.RunLength(axis.back);
  return {candy.GetCell() + Step(axis.back) * before, axis, before + 1 + candy.RunLength(axis.forth)};
}

Match BestMatch(const CandyList& group) {
  Match best;
  for (const Ref<Candy>& member : group) {
    const Run row = RunThrough(*member, kAlongRow);
    const Run column = RunThrough(*member, kAlongColumn);
    for (const MatchRule& rule : kMatchRules) {
      if (row.length < rule.shortestRow || column.length < rule.shortestColumn || best.Makes() > rule.beats) continue;
      if (rule.takes != Shape::Square || RemoveManage::CheckF(member)) best = {&rule, member, row, column};
    }
  }
  return best;
}

/// Answers whether the item was new to the list.
bool AddOnce(CandyList& items, Ref<Candy> candy) {
  if (std::ranges::find(items, candy) != items.end()) return false;
  items.push_back(candy);
  return true;
}

void AddRun(CandyList& items, const Run& run) {
  for (int index = 0; index < run.length; ++index) AddOnce(items, run[index]);
}

/// The longer run, the runs beside it, and whatever is in line with an item of those.
void AddSquare(CandyList& items, const Run& longer, const Run& across) {
  AddRun(items, longer);
  for (int line = 0; line < across.length; ++line) {
    const Run beside = RunThrough(*across[line], longer.axis);
    for (int index = 0; index < beside.length; ++index) {
      if (AddOnce(items, beside[index])) AddRun(items, RunThrough(*beside[index], across.axis));
    }
  }
}

void ListTaken(const Match& match, CandyList& taken) {
  taken.clear();
  const Shape shape = match.rule->takes;
  if (shape == Shape::Row || shape == Shape::Cross) AddRun(taken, match.row);
  if (shape == Shape::Column || shape == Shape::Cross) AddRun(taken, match.column);
  if (shape != Shape::Square) return;
  const bool rowIsLonger = match.row.length > match.column.length;
  AddSquare(taken, rowIsLonger ? match.row : match.column, rowIsLonger ? match.column : match.row);
}

/// `heir` becomes the special, if one is made, and the plain items slide into it.
void MarkForRemoval(const CandyList& taken, Ref<Candy> heir, SkillType special) {
  const bool spreads = RemoveManage::AffectD(heir) || std::ranges::any_of(taken, RemoveManage::AffectD);
  const auto mark = [spreads](Ref<Candy> candy) {
    candy->SetState(CandyState::WaitRemove);
    if (spreads) candy->isAffectD = true;
  };

  if (special != SkillType::None) {
    heir->changeToSkillType = special;
    heir->ChangeToSkilAnim();
  }
  mark(heir);
  for (const Ref<Candy>& candy : taken) {
    if (candy == heir) continue;
    mark(candy);
    if (special != SkillType::None && candy->nowSkillType == SkillType::None) candy->MoveTo(heir->object);
  }
}

}  // namespace

void RemoveManage::CheckCreateSkillAndRemove(Ref<Candy> candy, bool automatic) {
  if (!candy->GetIsNone() || !IsColor(candy->candyType)) return;

  candyList_.assign(1, candy);
  if (automatic) {
    for (std::size_t index = 0; index < candyList_.size(); ++index) {
      for (const Ref<Candy>& mate : GetCandyRound(candyList_[index])) AddOnce(candyList_, mate);
    }
    if (std::ssize(candyList_) < kShortestMatch) return;
  }

  const Match match = BestMatch(candyList_);
  if (!match.rule) return;
  ListTaken(match, checkTempList_);
  MarkForRemoval(checkTempList_, GetSkillCandy(match.member), match.Makes());
}

bool RemoveManage::CheckLine(Ref<Candy> candy) {
  return RunThrough(*candy, kAlongColumn).length >= kShortestMatch ||
         RunThrough(*candy, kAlongRow).length >= kShortestMatch;
}

bool RemoveManage::CheckF(Ref<Candy> candy) {
  using enum OrientationType;
  // The match pass takes no square with a corner that can't match, so neither is this one.
  return candy->CanJoinMatch() &&
         std::ranges::any_of(std::array{LeftUp, LeftDown, RightUp, RightDown}, [&](OrientationType direction) {
           const Cell corner = Step(direction);
           return MatchesAt(*candy, corner) && MatchesAt(*candy, {0, corner.col}) && MatchesAt(*candy, {corner.row, 0});
         });
}

bool RemoveManage::HasMatch() {
  // Every line and square has a last item in scan order, so looking left and down finds them all.
  constexpr Cell kLeft = Step(OrientationType::Left);
  constexpr Cell kDown = Step(OrientationType::Down);
  return Board().AnyCandy([&](const Candy& candy) {
    if (!candy.GetIsNone()) return false;
    const bool left = MatchesAt(candy, kLeft);
    const bool down = MatchesAt(candy, kDown);
    const bool ends = (left && MatchesAt(candy, kLeft * 2)) || (down && MatchesAt(candy, kDown * 2)) ||
                      (left && down && MatchesAt(candy, kLeft + kDown));
    return ends && candy.CanJoinMatch();
  });
}

const std::vector<Ref<Candy>>& RemoveManage::GetCandyRound(Ref<Candy> candy) {
  using enum OrientationType;
  candylist1_.clear();
  for (const OrientationType side : {Up, Down, Left, Right}) {
    if (const Ref<Candy> mate = candy->Neighbour(side, true, true)) candylist1_.push_back(mate);
  }
  return candylist1_;
}

Ref<Candy> RemoveManage::GetSkillCandy(Ref<Candy> candy) {
  using enum OrientationType;
  if (candy->nowSkillType == SkillType::None) return candy;
  for (const OrientationType side : {Left, Right, Up, Down}) {
    const Ref<Candy> mate = candy->Neighbour(side, true, true);
    if (mate && mate->nowSkillType == SkillType::None) return mate;
  }
  return candy;
}

bool RemoveManage::AffectD(Ref<Candy> candy) {
  const Ref<Down> under = Board().GetDown(candy->GetCell());
  return under && under->isAffectByObj();
}

}  // namespace mirvo
