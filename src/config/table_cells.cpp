/*
 * Turns a comma-separated text into one flat vector of strings and answers for single cells by row
 * and column number. `Load` has to run first: it takes the row and column names from two
 * enumerations, and the other methods index by them. Failures throw with the table's path, and
 * with the line where a row is known.
 */
#include "config/table_cells.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

constexpr int kHeaderLines = 2;
constexpr std::string_view kKeySuffix = "Key";

std::optional<int> IndexOf(const std::vector<std::string_view>& names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return std::nullopt;
  return static_cast<int>(found - names.begin());
}

}  // namespace

void TableCells::Load(EnumSpelling keys, EnumSpelling columns) {
  // The type name has to end in "Key", since the suffix is cut by length without a comparison:
  // `ConfigBuyPropKey` reads "Data/GameData/ConfigBuyProp".
  path_ = fmt::format("{}{}", loadPath, keys.type.substr(0, keys.type.size() - kKeySuffix.size()));
  keys_ = keys.MemberNames();
  columns_ = columns.MemberNames();

  const std::optional<std::string> text = Resources::ReadText(path_);
  if (!text) throw std::runtime_error(path_ + ": the table is missing");
  const std::vector<std::string_view> lines = Split(*text, '\n');

  std::vector<std::string> cells;
  cells.reserve(keys_.size() * columns_.size());
  for (int row = 0; row < RowCount(); ++row) {
    if (row + kHeaderLines >= std::ssize(lines)) {
      throw std::out_of_range(fmt::format("{}: the table ends before the row {}", Where(row), keys_[row]));
    }
    const std::vector<std::string_view> line = Split(lines[row + kHeaderLines], ',');
    // The first column the line does not reach is the one reported: three cells for
    // `ConfigBuyPropType` name `Price9`, column 3.
    if (line.size() < columns_.size()) {
      throw std::out_of_range(fmt::format("{}: the row {} has no {}", Where(row), keys_[row], columns_[line.size()]));
    }
    cells.insert(cells.end(), line.begin(), line.begin() + std::ssize(columns_));
  }
  // Replaced only after every row was read, so a first load that throws leaves `IsLoaded` false.
  cells_ = std::move(cells);
}

int TableCells::CheckRow(int row) const {
  if (row < 0 || row >= RowCount()) throw std::out_of_range(fmt::format("{}: no key has the value {}", path_, row));
  return row;
}

// Names win over numbers. For `ConfigBuyPropKey`, "2" gives row 2, which is `A3`, while "6" throws
// `std::out_of_range` from `CheckRow`.
int TableCells::RowNamed(std::string_view name) const {
  if (const std::optional<int> row = IndexOf(keys_, name)) return *row;
  if (const std::optional<int> value = ParseNumber<int>(name)) return CheckRow(*value);
  throw std::invalid_argument(fmt::format("{}: no key is named \"{}\"", path_, name));
}

int TableCells::Int(int row, int column) const {
  if (const std::optional<int> value = ParseNumber<int>(Cell(row, column))) return *value;
  throw std::invalid_argument(Describe(row, column) + " is no integer");
}

// Unlike `RowNamed`, this takes key names only, so a number in the cell throws unless a key is
// spelled that way.
std::optional<int> TableCells::Link(int row, int column) const {
  if (Cell(row, column).empty()) return std::nullopt;
  if (const std::optional<int> target = IndexOf(keys_, Cell(row, column))) return target;
  throw std::invalid_argument(Describe(row, column) + " is no key");
}

std::vector<std::string> TableCells::List(int row, int column, char separator) const {
  const std::vector<std::string_view> parts = Split(Cell(row, column), separator);
  return {parts.begin(), parts.end()};
}

std::string TableCells::Where(int row) const { return fmt::format("{}, line {}", path_, row + kHeaderLines + 1); }

std::string TableCells::Describe(int row, int column) const {
  return fmt::format("{}: the {} \"{}\"", Where(row), columns_[column], Cell(row, column));
}

}  // namespace mirvo
