/*
 * Reads a tab-separated table into rows, lets them be changed and writes the table back as text.
 * Analysis takes the column names, then the header rows, then the data rows, with ByColumn pairing
 * cells and names. Both loading and AddData end in SetData, which keeps rows_, the contents, in
 * step with TableIDs, the order. Empty cells are not stored, which is how a getter knows to use
 * the column's default.
 */
#include "framework/data/data_table.h"

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

constexpr char c_split = '\t';
constexpr std::string_view c_newline = "\r\n";
constexpr std::string_view c_noteTableTitle = "note";
constexpr std::string_view c_defaultValueTableTitle = "default";
constexpr std::string_view c_fieldTypeTableTitle = "type";
constexpr char c_EnumSplit = '|';
constexpr char c_DataFieldAssetTypeSplit = '&';

/// A tab between double quotes belongs to its cell, and so do the quotes.
std::vector<std::string> ConvertStringArray(std::string_view line) {
  // Starting with one cell means that an empty line still gives a cell, so front() is valid, and
  // two tabs in a row give an empty cell between them.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (const char letter : line) {
    if (letter == '"') quoted = !quoted;
    if (letter == c_split && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += letter;
    }
  }
  return cells;
}

std::optional<std::string> Lookup(const std::map<std::string, std::string>& cells, const std::string& key) {
  const auto found = cells.find(key);
  return found == cells.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

std::shared_ptr<DataTable> DataTable::Analysis(std::string_view stringData) {
  // A "\r\n" turns into two line ends, and the empty line between them is skipped below. Quotes
  // don't protect a line break: it still ends the row.
  const std::string text = ReplaceAll(stringData, "\r", "\n");
  const std::vector<std::string_view> lines = Split(text, '\n');
  auto table = std::make_shared<DataTable>();
  table->TableKeys = ConvertStringArray(lines.front());
  // A tab at the end of the first line would otherwise leave a column without a name.
  std::erase(table->TableKeys, "");

  for (const std::string_view line : std::span(lines).subspan(1)) {
    if (line.empty()) continue;
    const std::vector<std::string> cells = ConvertStringArray(line);
    // Headers are looked for only until the first data row is in, so a later row may have "note"
    // as its key.
    if (table->TableIDs.empty() && table->ReadHeader(cells)) continue;
    // Cells beyond the last column are ignored by ByColumn, but a data row with too few is
    // refused. Header rows may be short.
    if (cells.size() < table->TableKeys.size())
      throw std::invalid_argument("The row " + cells.front() + " is too short");
    SingleData row;
    row.cells = table->ByColumn(cells);
    table->AddData(std::move(row));
  }
  return table;
}

bool DataTable::ReadHeader(const std::vector<std::string>& line) {
  if (line.front() == c_noteTableTitle) {
    m_noteValue = ByColumn(line);
  } else if (line.front() == c_defaultValueTableTitle) {
    m_defaultValue = ByColumn(line);
  } else if (line.front() == c_fieldTypeTableTitle) {
    for (const auto& [key, cell] : ByColumn(line)) {
      // The first cell is the word "type" itself, not a field type.
      if (key == TableKeys.front()) continue;
      // The asset type is split off first, so that it can't end up in the enum name.
      // "String|Fruit&Prefab" gives "String|Fruit" and "Prefab", and then "String" and "Fruit".
      const std::vector<std::string_view> kinds = Split(cell, c_DataFieldAssetTypeSplit);
      const std::vector<std::string_view> names = Split(kinds.front(), c_EnumSplit);
      ColumnType& column = m_tableTypes[key];
      column.type = SingleField(names.front()).GetEnum<FieldType>();
      if (names.size() > 1) column.enumType = names[1];
      if (kinds.size() > 1) column.assetType = SingleField(kinds[1]).GetEnum<DataFieldAssetType>();
    }
  } else {
    return false;
  }
  return true;
}

DataTable::Cells DataTable::ByColumn(const std::vector<std::string>& line) const {
  Cells cells;
  for (std::size_t column = 0; column < std::min(line.size(), TableKeys.size()); ++column) {
    if (!line[column].empty()) cells[TableKeys[column]] = line[column];
  }
  return cells;
}

// Writes the header rows before the data, since Analysis stops looking for them at the first data
// row. Empty cells keep their tabs, so that each row has the width Analysis demands: with columns
// id, a and b, a row of id 7 and b "x" becomes 7, tab, tab, x.
std::string DataTable::Serialize(const DataTable& table) {
  std::string text = Join(table.TableKeys, "\t").append(c_newline);
  const auto addLine = [&](std::string_view first, const Cells& cells) {
    text += first;
    for (std::size_t column = 1; column < table.TableKeys.size(); ++column) {
      text += c_split + Lookup(cells, table.TableKeys[column]).value_or("");
    }
    text += c_newline;
  };

  Cells types;
  for (const auto& [key, column] : table.m_tableTypes) {
    std::string& cell = types[key] = EnumName(column.type);
    if (!column.enumType.empty()) cell += c_EnumSplit + column.enumType;
    // Data is what a column has when no asset type is written, so leaving it out loses nothing.
    if (column.assetType != DataFieldAssetType::Data) (cell += c_DataFieldAssetTypeSplit) += EnumName(column.assetType);
  }
  addLine(c_fieldTypeTableTitle, types);
  addLine(c_noteTableTitle, table.m_noteValue);
  addLine(c_defaultValueTableTitle, table.m_defaultValue);
  for (const std::string& id : table.TableIDs) addLine(id, table.rows_.at(id).cells);
  return text;
}

FieldType DataTable::GetFieldType(const std::string& key) const {
  return m_tableTypes.contains(key) ? m_tableTypes.at(key).type : FieldType::String;
}

std::string DataTable::GetEnumType(const std::string& key) const {
  return m_tableTypes.contains(key) ? m_tableTypes.at(key).enumType : "";
}

std::optional<std::string> DataTable::GetDefault(const std::string& key) const { return Lookup(m_defaultValue, key); }
std::optional<std::string> DataTable::GetNote(const std::string& key) const { return Lookup(m_noteValue, key); }

// The pointer stays good while other rows come and go, but not once this row is removed. SetData
// with the same key changes the row it points to.
const SingleData* DataTable::GetLineFromKey(const std::string& key) const {
  return rows_.contains(key) ? &rows_.at(key) : nullptr;
}

void DataTable::SetFieldType(const std::string& key, FieldType type, std::string enumType) {
  // The key column carries no type, just as in ReadHeader.
  if (!TableKeys.empty() && key == TableKeys.front()) return;
  m_tableTypes[key].type = type;
  m_tableTypes[key].enumType = std::move(enumType);
}

// A row whose key cell was empty in the text has no such entry in cells, so it is refused here
// too.
const std::string& DataTable::KeyOf(const SingleData& row) const {
  if (TableKeys.empty() || !row.cells.contains(TableKeys.front())) {
    throw std::invalid_argument("Add SingleData fail! The dataTable dont have MainKey!");
  }
  return row.cells.at(TableKeys.front());
}

void DataTable::AddData(SingleData row) {
  // SetData would silently replace the older row, so the duplicate has to be caught first.
  if (rows_.contains(KeyOf(row))) throw std::invalid_argument("There are two rows " + KeyOf(row));
  SetData(std::move(row));
}

void DataTable::SetData(SingleData row) {
  // The key is copied because KeyOf refers into the row, which is moved away below.
  const std::string key = row.m_SingleDataKey = KeyOf(row);
  row.data = this;
  // Only a new key is appended, so a replaced row keeps its place in the order.
  if (rows_.insert_or_assign(key, std::move(row)).second) TableIDs.push_back(key);
}

void DataTable::RemoveData(const std::string& key) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `key` may be the very text that goes.
  const std::string id = key;
  rows_.erase(id);
  std::erase(TableIDs, id);
}

}  // namespace mirvo
