// The game's tuning is in read-only tables, each with an enumeration of its rows and one of its columns, and each
// loaded on first use. A mistake in a table throws an error that names the table and the line.
//
//   DataAudio::Instance->GetContentByKeyAndType(AudioKey::button, AudioType::name)
//   DataConfigGameShop::Instance->Int("gold3", ConfigGameShopType::Gold)
#pragma once

#include "config/table_cells.h"
#include "framework/singleton.h"

namespace mirvo {

/// One row of a table. It is as cheap as a pointer, and good for the whole run.
template <class K, class T>
class TableRow {
 public:
  TableRow(const TableCells& cells, int row) : cells_(&cells), row_(row) {}

  K Key() const { return static_cast<K>(row_); }
  const std::string& operator[](T column) const { return cells_->Cell(row_, static_cast<int>(column)); }
  int Int(T column) const { return cells_->Int(row_, static_cast<int>(column)); }

  /// The floor table says yes with "Y".
  bool Flag(T column, std::string_view yes = "1") const { return (*this)[column] == yes; }

  /// The key that the cell names; none for an empty cell.
  std::optional<K> Link(T column) const {
    const std::optional<int> row = cells_->Link(row_, static_cast<int>(column));
    return row ? std::optional(static_cast<K>(*row)) : std::nullopt;
  }

  std::vector<std::string> List(T column, char separator) const {
    return cells_->List(row_, static_cast<int>(column), separator);
  }

 private:
  const TableCells* cells_;
  int row_;
};

/// The base of the table class `Table`, whose rows are `K` and whose columns are `T`. Wherever a `key` is asked for, it
/// is a `K` or the name of one.
template <class Table, NamedEnum K, NamedEnum T>
class GameTable : public Singleton<Table> {
 public:
  using Key = K;
  using Column = T;
  using Row = TableRow<K, T>;

  void InitDate() {
    if (!dDataObj_.IsLoaded()) dDataObj_.Load(SpellingOf(K{}), SpellingOf(T{}));
  }

  Row GetContentByKey(K key) const { return {dDataObj_, dDataObj_.CheckRow(static_cast<int>(key))}; }
  Row GetContentByKey(std::string_view key) const { return {dDataObj_, dDataObj_.RowNamed(key)}; }

  const std::string& GetContentByKeyAndType(const auto& key, T column) const { return GetContentByKey(key)[column]; }
  int Int(const auto& key, T column) const { return GetContentByKey(key).Int(column); }
  bool Flag(const auto& key, T column) const { return GetContentByKey(key).Flag(column); }

  std::vector<std::string> GetContentArr(K key, T column, char separator) const {
    return GetContentByKey(key).List(column, separator);
  }

  /// The row "A" + `number`, in the tables whose keys are numbered so.
  Row Numbered(int number) const { return GetContentByKey("A" + std::to_string(number)); }

  /// Every row, in the order of the keys.
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(dDataObj_.RowCount()));
    for (int row = 0; row < dDataObj_.RowCount(); ++row) rows.emplace_back(dDataObj_, row);
    return rows;
  }

 protected:
  void Init() override { InitDate(); }

 private:
  TableCells dDataObj_;
};

}  // namespace mirvo
