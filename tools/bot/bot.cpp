#include "bot/bot.h"

#include <algorithm>

#include "bot/board_view.h"

namespace mirvo {
namespace {

using enum SkillType;
using Cells = std::vector<Cell>;

constexpr Cell kSides[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr int kWholeLine = 9;
/// Of the special that a match of that many makes.
constexpr float kSpecialWorth[] = {0, 0, 0, 0, 7, 14};
/// A match low on the board stirs up more of it.
constexpr float kWorthPerRowOfDepth = 0.1f;
/// Even a good player misses the best move now and then.
constexpr float kMisjudgement = 0.15f;

void AddCell(Cells& cells, Cell cell) {
  if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
}

void AddArea(const BoardView& view, Cells& cells, Cell centre, Cell reach) {
  for (const Cell cell : CellRange(centre - reach, centre + reach)) {
    if (view.Contains(cell)) AddCell(cells, cell);
  }
}

/// The lines of three and the squares through a cell.
Cells MatchAt(const BoardView& view, Cell cell) {
  const int color = view[cell].Color();
  const auto same = [&](Cell other) { return color != ItemView::kEmpty && view.Get(other).Color() == color; };
  Cells match;
  for (std::size_t side = 0; side < std::size(kSides); ++side) {
    const Cell step = kSides[side], turn = kSides[(side + 1) % std::size(kSides)];
    Cells line;
    for (Cell at = cell; same(at); at = at + step) line.push_back(at);
    for (Cell at = cell - step; same(at); at = at - step) line.push_back(at);
    if (line.size() < 3) line.clear();
    if (same(cell + step) && same(cell + turn) && same(cell + step + turn)) {
      line.insert(line.end(), {cell, cell + step, cell + turn, cell + step + turn});
    }
    for (const Cell member : line) AddCell(match, member);
  }
  return match;
}

/// Adds what the specials among the cells take, and what those among that take in turn.
void AddBlasts(const BoardView& view, Cells& cells) {
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const Cell cell = cells[index];
    const SkillType special = view[cell].item.special;
    if (special == SkillH) AddArea(view, cells, cell, {0, kWholeLine});
    if (special == SkillV) AddArea(view, cells, cell, {kWholeLine, 0});
    if (special == SkillT || special == SkillF) AddArea(view, cells, cell, {1, 1});
  }
}

/// `matched` also hit their neighbours, and spread honey when one of them lies on it.
float WorthOf(const BoardView& view, const Cells& matched, Cells taken) {
  AddBlasts(view, taken);
  const bool spreads = std::ranges::any_of(matched, [&](Cell cell) { return view[cell].hasHoney; });
  float worth = 0;
  for (const Cell cell : taken) worth += view[cell].hitWorth + (spreads ? view[cell].honeyWorth : 0);
  Cells beside;
  for (const Cell cell : matched) {
    for (const Cell side : kSides) AddCell(beside, cell + side);
  }
  for (const Cell cell : beside) worth += view.Get(cell).besideWorth;
  return worth;
}

/// For a view in which the two have already changed places. Nothing when the board would refuse.
std::optional<float> WorthOfSwap(const BoardView& view, Cell from, Cell to) {
  const ItemView dragged = view[to].item, partner = view[from].item;
  if (dragged.special == SkillC || partner.special == SkillC) {
    const ItemView other = dragged.special == SkillC ? partner : dragged;
    if (IsObstacle(other.type)) return std::nullopt;
    Cells taken;
    for (const Cell cell : view.Cells()) {
      if (other.special == SkillC || view[cell].Color() == other.type) taken.push_back(cell);
    }
    return WorthOf(view, taken, taken) * (other.special == None ? 1.0f : 2.0f);
  }
  if (dragged.special != None && partner.special != None) {
    Cells taken;
    AddArea(view, taken, to, {2, 2});
    return WorthOf(view, {from, to}, taken);
  }

  std::optional<float> worth;
  for (const Cell cell : {from, to}) {
    const Cells match = MatchAt(view, cell);
    if (match.empty()) continue;
    const float special = kSpecialWorth[std::min(match.size(), std::size(kSpecialWorth) - 1)];
    worth = worth.value_or(0) + WorthOf(view, match, match) + special;
  }
  return worth;
}

}  // namespace

std::vector<BoardSwap> Bot::PossibleSwaps() {
  BoardView view = LookAtBoard();
  std::vector<BoardSwap> swaps;
  for (const Cell from : view.Cells()) {
    for (const Cell to : {from + kSides[0], from + kSides[1]}) {
      if (!view[from].swaps || !view.Get(to).swaps) continue;
      std::swap(view[from].item, view[to].item);
      const float depth = static_cast<float>(view.Rows() - from.row) * kWorthPerRowOfDepth;
      if (const std::optional<float> worth = WorthOfSwap(view, from, to)) swaps.push_back({from, to, *worth + depth});
      std::swap(view[from].item, view[to].item);
    }
  }
  return swaps;
}

std::optional<BoardSwap> Bot::ChooseSwap() {
  std::vector<BoardSwap> swaps = PossibleSwaps();
  if (swaps.empty()) return std::nullopt;
  for (BoardSwap& swap : swaps) swap.worth *= random_.Float(1 - kMisjudgement, 1 + kMisjudgement);
  return std::ranges::max(swaps, {}, &BoardSwap::worth);
}

}  // namespace mirvo
