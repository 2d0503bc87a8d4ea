// Cells, and arrays of them. Row 0 is the bottom row and column 0 the left one, and every scan goes up the rows and
// within a row from left to right: the rules depend on that order.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "board/board_types.h"

namespace mirvo {

/// A place on the board, or the way from one to another.
struct Cell {
  int row = 0;
  int col = 0;

  constexpr Cell operator+(Cell o) const { return {row + o.row, col + o.col}; }
  constexpr Cell operator-(Cell o) const { return {row - o.row, col - o.col}; }
  constexpr Cell operator*(int k) const { return {row * k, col * k}; }
  bool operator==(const Cell&) const = default;
};

inline constexpr Cell kNoCell{-1, -1};

/// The way to the neighbour in a direction.
constexpr Cell Step(OrientationType direction) {
  constexpr std::array<Cell, 9> kSteps{{{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
  return kSteps[static_cast<std::size_t>(direction)];
}

/// The side on which a neighbour lies, as the effects count them: 1 left, 2 right, 3 below, 4 above.
constexpr int SideNumber(Cell from, Cell to) {
  if (from.row == to.row) return to.col < from.col ? 1 : 2;
  return to.row < from.row ? 3 : 4;
}

/// The cells of a rectangle from one corner to the other, both included, in scan order.
class CellRange {
 public:
  struct Iterator {
    Cell cell;
    int firstCol{};
    int lastCol{};

    constexpr Cell operator*() const { return cell; }
    constexpr void operator++() {
      if (++cell.col > lastCol) cell = {cell.row + 1, firstCol};
    }
    constexpr bool operator!=(int endRow) const { return cell.row < endRow; }
  };

  constexpr CellRange(Cell bottomLeft, Cell topRight) : first_(bottomLeft), last_(topRight) {}

  constexpr Iterator begin() const { return {first_, first_.col, last_.col}; }
  constexpr int end() const { return last_.col < first_.col ? first_.row : last_.row + 1; }

 private:
  Cell first_;
  Cell last_;
};

/// One value a cell. `Get` and `Set` forgive a cell outside, so that a rule can probe its neighbours without checks.
template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int rows, int cols, const T& fill = {})
      : rows_(rows), cols_(cols), slots_(static_cast<std::size_t>(rows * cols), Slot{fill}) {}

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  CellRange Cells() const { return {{0, 0}, {rows_ - 1, cols_ - 1}}; }
  bool Contains(Cell cell) const { return cell.row >= 0 && cell.row < rows_ && cell.col >= 0 && cell.col < cols_; }

  /// For a cell inside.
  T& operator[](Cell cell) { return slots_[Index(cell)].value; }
  const T& operator[](Cell cell) const { return slots_[Index(cell)].value; }

  T Get(Cell cell) const { return Contains(cell) ? (*this)[cell] : T{}; }
  void Set(Cell cell, const T& value) {
    if (Contains(cell)) (*this)[cell] = value;
  }

 private:
  /// Keeps a grid of flags from being packed into bits, which have no references.
  struct Slot {
    T value;
  };

  std::size_t Index(Cell cell) const { return static_cast<std::size_t>(cell.row) * cols_ + cell.col; }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace mirvo
