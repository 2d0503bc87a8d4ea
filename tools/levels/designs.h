// The hand-drawn material that levels are composed from: board shapes and obstacle motifs, read from the text files
// in designs/. A shape is a board's outline; a motif is a symmetric pattern of marks that says where one kind of
// obstacle or goal piece goes, and is laid over whatever shape a level has.
#pragma once

#include <string>
#include <vector>

#include "board/grid.h"

namespace mirvo {

/// The letters of a shape.
namespace shape_cell {
inline constexpr char kCell = 'X';
inline constexpr char kHole = '.';
inline constexpr char kWall = '-';
inline constexpr char kEmptyAtStart = 'K';
inline constexpr char kPortalIn = 'v';
inline constexpr char kPortalOut = '^';
}  // namespace shape_cell

struct Shape {
  std::string name;
  /// A letter a cell, row 0 at the bottom.
  Grid<char> cells;

  bool IsPlayable(Cell cell) const;
  bool HasPortals() const;
  bool HasEmptyStart() const;
  int PlayableCount() const;
};

enum class MotifAnchor { Top, Middle, Bottom };

struct Motif {
  static constexpr int kWidth = 9;

  std::string name;
  MotifAnchor anchor = MotifAnchor::Middle;
  /// Top row first, '.', '1' or '2' a cell.
  std::vector<std::string> rows;

  /// Its marks on a board of that size, 0 where it has none: narrower boards lose middle or outer columns, so that
  /// the pattern stays symmetric, and shorter ones lose the rows furthest from the anchor.
  Grid<int> Fit(int rows, int cols) const;
};

struct Designs {
  std::vector<Shape> shapes;
  std::vector<Motif> motifs;

  /// Reads shapes.txt and motifs.txt in the folder. Throws `std::runtime_error` naming the file and line of a fault.
  static Designs Read(const std::string& folder);
  /// The folder of this checkout.
  static std::string Folder();
};

}  // namespace mirvo
