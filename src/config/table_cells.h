// The cells of one comma-separated table, addressed by row and column number. This is the part of a `GameTable` that
// does not depend on its enumerations, so it is compiled once for all tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"

namespace mirvo {

class TableCells {
 public:
  static constexpr std::string_view loadPath = "Data/GameData/";

  /// Reads the table that the key enumeration is named after: "Audio" for `AudioKey`. After two header lines comes one
  /// line a key, matched by position alone. Further lines and cells are ignored; missing ones throw.
  void Load(EnumSpelling keys, EnumSpelling columns);

  bool IsLoaded() const { return !cells_.empty(); }
  int RowCount() const { return static_cast<int>(keys_.size()); }

  /// Answers `row`, or throws `std::out_of_range` when the table has none of that number.
  int CheckRow(int row) const;

  /// The row of a key's name or of its value in decimal. Any other text throws `std::invalid_argument`.
  int RowNamed(std::string_view name) const;

  const std::string& Cell(int row, int column) const { return cells_[row * columns_.size() + column]; }

  /// Throws when the cell holds anything but a decimal integer.
  int Int(int row, int column) const;

  /// The row that the cell names, or none for an empty cell. Throws when it names none.
  std::optional<int> Link(int row, int column) const;

  std::vector<std::string> List(int row, int column, char separator) const;

 private:
  std::string Where(int row) const;
  std::string Describe(int row, int column) const;

  std::string path_;
  std::vector<std::string_view> keys_;
  std::vector<std::string_view> columns_;
  std::vector<std::string> cells_;  ///< Row after row.
};

}  // namespace mirvo
