/*
 * Reads the shape and motif text files into memory and lays motifs over boards of any planned
 * size. Designs::Read has each file split into blocks, and each block is then checked and turned
 * into a Shape or a Motif, so a fault in the text ends the read with an exception rather than a
 * half-filled result. The text has its top row first while a Grid has row 0 at the bottom: a shape
 * is turned over as it is read, but a motif keeps the order of the text until Fit places it.
 */
#include "levels/designs.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/installation.h"

namespace mirvo {
namespace {

// These are the letters of shape_cell, repeated as one string. A letter added there has to be
// added here as well, or CheckRows refuses it.
constexpr std::string_view kShapeLetters = "X.-Kv^";
constexpr std::string_view kMotifLetters = ".12";

struct Block {
  // The heading's line, counted from 1, which Fail reports even when the fault is in a later row.
  int line = 0;
  std::vector<std::string> words;
  std::vector<std::string> rows;
};

/// A block is a heading line of words, then its rows up to a blank line. Lines starting with '#' are notes.
std::vector<Block> ReadBlocks(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("can't read " + path);
  std::vector<Block> blocks;
  bool inBlock = false;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    // getline leaves the '\r' of a CRLF line ending, which would count as part of the row and make
    // it too wide.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A note doesn't end the block, so it may stand between two rows.
    if (line.starts_with('#')) continue;
    if (line.find_first_not_of(' ') == std::string::npos) {
      inBlock = false;
      continue;
    }
    if (!inBlock) {
      Block& block = blocks.emplace_back();
      block.line = number;
      std::istringstream words(line);
      for (std::string word; words >> word;) block.words.push_back(word);
      inBlock = true;
    } else {
      blocks.back().rows.push_back(line);
    }
  }
  return blocks;
}

[[noreturn]] void Fail(const std::string& path, const Block& block, std::string_view fault) {
  throw std::runtime_error(fmt::format("{}:{}: {}", path, block.line, fault));
}

// `maxWidth` also limits the number of rows. The messages say 9 outright, so they hold while the
// callers pass Motif::kWidth.
void CheckRows(const std::string& path, const Block& block, std::string_view letters, int maxWidth) {
  if (block.rows.empty() || std::ssize(block.rows) > maxWidth) Fail(path, block, "must have 1 to 9 rows");
  for (const std::string& row : block.rows) {
    if (row.size() != block.rows.front().size() || std::ssize(row) > maxWidth) {
      Fail(path, block, "rows must be of one width, at most 9");
    }
    if (row.find_first_not_of(letters) != std::string::npos) Fail(path, block, "has a letter it may not use");
  }
}

Shape ReadShape(const std::string& path, const Block& block) {
  if (block.words.size() != 2 || block.words[0] != "shape") Fail(path, block, "expected \"shape NAME\"");
  CheckRows(path, block, kShapeLetters, Motif::kWidth);
  const int rows = static_cast<int>(block.rows.size()), cols = static_cast<int>(block.rows.front().size());
  Shape shape{block.words[1], Grid<char>(rows, cols)};
  for (const Cell cell : shape.cells.Cells()) {
    // With 9 rows, cell row 8 reads the first line of the text and cell row 0 the last.
    shape.cells[cell] = block.rows[static_cast<std::size_t>(rows - 1 - cell.row)][static_cast<std::size_t>(cell.col)];
  }
  int ins = 0, outs = 0;
  for (const Cell cell : shape.cells.Cells()) {
    ins += shape.cells[cell] == shape_cell::kPortalIn;
    outs += shape.cells[cell] == shape_cell::kPortalOut;
  }
  if (ins != outs) Fail(path, block, "needs as many portal entrances as exits");
  return shape;
}

Motif ReadMotif(const std::string& path, const Block& block) {
  static constexpr std::pair<std::string_view, MotifAnchor> kAnchors[] = {
      {"top", MotifAnchor::Top}, {"middle", MotifAnchor::Middle}, {"bottom", MotifAnchor::Bottom}};
  if (block.words.size() != 3 || block.words[0] != "motif") Fail(path, block, "expected \"motif NAME ANCHOR\"");
  const auto* const anchor =
      std::ranges::find(kAnchors, block.words[2], &std::pair<std::string_view, MotifAnchor>::first);
  if (anchor == std::end(kAnchors)) Fail(path, block, "the anchor is top, middle or bottom");
  CheckRows(path, block, kMotifLetters, Motif::kWidth);
  if (std::ssize(block.rows.front()) != Motif::kWidth) Fail(path, block, "a motif is 9 wide");
  for (const std::string& row : block.rows) {
    // Compares the row with itself reversed: "1.......1" passes and "1.......2" doesn't. Top and
    // bottom may differ.
    if (!std::equal(row.begin(), row.end(), row.rbegin())) Fail(path, block, "a motif must be symmetric");
  }
  return {block.words[1], anchor->second, block.rows};
}

/// The columns of a 9-wide motif that a narrower board keeps, left to right: dropping the middle or the outer ones
/// keeps it symmetric.
std::vector<int> KeptColumns(int cols) {
  // Indexed by how many columns the board lacks. A board of 7 lacks 2, so columns 0 and 8 go and 1
  // to 7 stay; one of 8 loses column 4.
  static const std::vector<int> kDropped[] = {{}, {4}, {0, 8}, {0, 4, 8}, {0, 1, 7, 8}};
  const auto narrower = static_cast<std::size_t>(std::clamp(Motif::kWidth - cols, 0, 4));
  std::vector<int> kept;
  for (int col = 0; col < Motif::kWidth; ++col) {
    if (std::ranges::count(kDropped[narrower], col) == 0) kept.push_back(col);
  }
  return kept;
}

}  // namespace

bool Shape::IsPlayable(Cell cell) const {
  const char letter = cells.Get(cell);
  return letter == shape_cell::kCell || letter == shape_cell::kEmptyAtStart || letter == shape_cell::kPortalIn ||
         letter == shape_cell::kPortalOut;
}

// Looking for an entrance is enough, since ReadShape refuses a shape whose entrances and exits
// differ in number.
bool Shape::HasPortals() const {
  for (const Cell cell : cells.Cells()) {
    if (cells[cell] == shape_cell::kPortalIn) return true;
  }
  return false;
}

bool Shape::HasEmptyStart() const {
  for (const Cell cell : cells.Cells()) {
    if (cells[cell] == shape_cell::kEmptyAtStart) return true;
  }
  return false;
}

int Shape::PlayableCount() const {
  int count = 0;
  for (const Cell cell : cells.Cells()) count += IsPlayable(cell);
  return count;
}

// Needs `rows` to be 9 wide, as ReadMotif ensures. A motif of 3 rows on a board of 8 starts at row
// 5 from the top when anchored at the bottom, and at row 2 in the middle, with the odd spare row
// below it.
Grid<int> Motif::Fit(int boardRows, int boardCols) const {
  const std::vector<int> columns = KeptColumns(boardCols);
  const int height = static_cast<int>(rows.size());
  // The board row, from the top, of the motif's first row.
  const int top = anchor == MotifAnchor::Top      ? 0
                  : anchor == MotifAnchor::Bottom ? boardRows - height
                                                  : (boardRows - height) / 2;
  Grid<int> marks(boardRows, boardCols);
  for (int line = 0; line < height; ++line) {
    const int fromTop = top + line;
    // A motif taller than the board hangs over it: 9 rows on 7, anchored in the middle, start at
    // -1 and lose the first and the last.
    if (fromTop < 0 || fromTop >= boardRows) continue;
    for (int col = 0; col < std::ssize(columns); ++col) {
      const char letter = rows[static_cast<std::size_t>(line)][static_cast<std::size_t>(columns[col])];
      if (letter != '.') marks[{boardRows - 1 - fromTop, col}] = letter - '0';
    }
  }
  return marks;
}

Designs Designs::Read(const std::string& folder) {
  Designs designs;
  const std::string shapes = folder + "/shapes.txt", motifs = folder + "/motifs.txt";
  for (const Block& block : ReadBlocks(shapes)) designs.shapes.push_back(ReadShape(shapes, block));
  for (const Block& block : ReadBlocks(motifs)) designs.motifs.push_back(ReadMotif(motifs, block));
  // Either file being without blocks is a fault, so later code can draw from both lists.
  if (designs.shapes.empty() || designs.motifs.empty()) throw std::runtime_error("there are no designs in " + folder);
  return designs;
}

std::string Designs::Folder() { return Installation::Path("tools/levels/designs"); }

}  // namespace mirvo
