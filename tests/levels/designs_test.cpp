/*
 * Checks how a motif is fitted to boards of other sizes, that the shipped shapes and motifs are
 * plentiful and varied, and that faulty design files are refused with a message that points at the
 * place. The motif tests build their motifs in memory and compare them as text through Drawn,
 * while the other two go through Designs::Read, once on the shipped folder and once per case on a
 * scratch folder.
 */
#include "levels/designs.h"

#include <filesystem>
#include <fstream>

#include "driver/scratch_folder.h"
#include "gmock/gmock.h"

namespace mirvo {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// The marks of a fitted motif, top row first, as the motif file draws them.
std::vector<std::string> Drawn(const Grid<int>& marks) {
  std::vector<std::string> rows;
  // Row 0 is the bottom of the grid, so counting down puts the top row first.
  for (int row = marks.Rows() - 1; row >= 0; --row) {
    std::string line;
    for (int col = 0; col < marks.Cols(); ++col)
      line += marks[{row, col}] == 0 ? '.' : static_cast<char>('0' + marks[{row, col}]);
    rows.push_back(line);
  }
  return rows;
}

TEST(MotifTest, NarrowerBoardsLoseMiddleOrOuterColumnsAndStaySymmetric) {
  const Motif motif{"steps", MotifAnchor::Bottom, {"1.......1", "12.....21", "123.4.321"}};
  // Motifs are nine wide. An even width loses the middle column, and each further pair of columns
  // comes off the two edges: "123.4.321" becomes "123..321" at 8, "23.4.32" at 7 and "23..32" at
  // 6.
  const struct {
    int cols;
    std::vector<std::string> bottomRows;
  } cases[] = {
      {9, {"1.......1", "12.....21", "123.4.321"}},
      {8, {"1......1", "12....21", "123..321"}},
      {7, {".......", "2.....2", "23.4.32"}},
      {6, {"......", "2....2", "23..32"}},
      {5, {".....", ".....", "3.4.3"}},
  };
  for (const auto& [cols, bottomRows] : cases) {
    const std::vector<std::string> drawn = Drawn(motif.Fit(5, cols));
    // The grid has five rows and the motif three, so the motif fills the last three lines and the
    // top line stays empty.
    EXPECT_EQ(std::vector(drawn.end() - 3, drawn.end()), bottomRows) << cols;
    EXPECT_EQ(drawn.front(), std::string(static_cast<std::size_t>(cols), '.')) << cols;
  }
}

TEST(MotifTest, SitsAtItsAnchorAndLosesTheRowsFarthestFromIt) {
  const std::vector<std::string> rows{"111111111", "2.......2", "..1...1.."};
  EXPECT_EQ(Drawn(Motif{"top", MotifAnchor::Top, rows}.Fit(4, 9)),
            (std::vector<std::string>{"111111111", "2.......2", "..1...1..", "........."}));
  EXPECT_EQ(Drawn(Motif{"middle", MotifAnchor::Middle, rows}.Fit(5, 9)),
            (std::vector<std::string>{".........", "111111111", "2.......2", "..1...1..", "........."}));
  // Two rows cannot hold three, and a bottom motif gives up its top row.
  EXPECT_EQ(Drawn(Motif{"bottom", MotifAnchor::Bottom, rows}.Fit(2, 9)),
            (std::vector<std::string>{"2.......2", "..1...1.."}));
}

TEST(DesignsTest, TheShippedDesignsAreReadAndVaried) {
  const Designs designs = Designs::Read(Designs::Folder());
  EXPECT_GE(designs.shapes.size(), 40u);
  EXPECT_GE(designs.motifs.size(), 30u);
  int portals = 0, emptyStarts = 0;
  for (const Shape& shape : designs.shapes) {
    // Each bool adds 0 or 1, so the sums count shapes.
    portals += shape.HasPortals();
    emptyStarts += shape.HasEmptyStart();
    EXPECT_GE(shape.PlayableCount(), 42) << shape.name;
  }
  EXPECT_GT(portals, 0);
  EXPECT_GT(emptyStarts, 0);
}

TEST(DesignsTest, AFaultNamesItsFileAndLine) {
  const struct {
    const char* shapes;
    const char* motifs;
    const char* fault;
  } cases[] = {
      {"shape a\nXX\nXQ\n", "motif m top\n1.......1\n", "shapes.txt:1: has a letter"},
      {"shape a\nXv\nXX\n", "motif m top\n1.......1\n", "as many portal entrances as exits"},
      {"# a note\n\nshape\nXX\n", "motif m top\n1.......1\n", "shapes.txt:3: expected"},
      {"shape a\nXX\n", "motif m top\n11.......\n", "motifs.txt:1: a motif must be symmetric"},
      {"shape a\nXX\n", "motif m top\n1.1\n", "a motif is 9 wide"},
      {"shape a\nXX\n", "motif m sideways\n1.......1\n", "the anchor is"},
  };
  for (const auto& [shapes, motifs, fault] : cases) {
    const ScratchFolder folder;
    // The unnamed stream closes at the end of its statement, so the text is written out before
    // Read opens the file.
    std::ofstream(folder.Path() + "/shapes.txt") << shapes;
    std::ofstream(folder.Path() + "/motifs.txt") << motifs;
    EXPECT_THAT([&] { Designs::Read(folder.Path()); }, ThrowsMessage<std::runtime_error>(HasSubstr(fault))) << fault;
  }
}

}  // namespace
}  // namespace mirvo
