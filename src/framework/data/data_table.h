// Typed tables: tab-separated text with a row of column names, optional "note", "default" and "type" rows, and then
// one row a key. The module texts of the localisation are such tables; the game's tuning is in config/ instead.
#pragma once

#include <map>
#include <memory>

#include "framework/records/single_field.h"

namespace mirvo {

MIRVO_ENUM(DataFieldAssetType, Data, LocalizedLanguage, Prefab, TableKey, Texture);

class DataTable;

/// One row. A getter takes the row's cell, else the column's default, and throws when there is neither or it doesn't
/// parse.
class SingleData {
 public:
  /// Only the cells that are not empty, by column.
  std::map<std::string, std::string> cells;
  std::string m_SingleDataKey;

  /// Nothing for the words that stand for no text, such as "null".
  static std::optional<std::string> StringFilter(std::string_view content);

  std::optional<std::string> GetString(const std::string& key) const;
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  Vec2 GetVector2(const std::string& key) const;
  Vec3 GetVector3(const std::string& key) const;
  Color GetColor(const std::string& key) const;
  std::vector<std::string> GetStringArray(const std::string& key) const;
  std::vector<int> GetIntArray(const std::string& key) const;
  std::vector<float> GetFloatArray(const std::string& key) const;
  std::vector<bool> GetBoolArray(const std::string& key) const;
  std::vector<Vec2> GetVector2Array(const std::string& key) const;
  std::vector<Vec3> GetVector3Array(const std::string& key) const;

  template <NamedEnum E>
  E GetEnum(const std::string& key) const {
    return SingleField(GetString(key).value_or("")).GetEnum<E>();
  }

 private:
  friend class DataTable;

  template <class T>
  T Read(const std::string& key, std::string_view getter, T (*parse)(std::string_view)) const;

  const DataTable* data = nullptr;
};

class DataTable {
 public:
  DataTable() = default;
  /// Its rows point back at it, so a table stays where it is.
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;
  ~DataTable() = default;

  static std::shared_ptr<DataTable> Analysis(std::string_view stringData);
  static std::string Serialize(const DataTable& table);

  std::string m_tableName;
  /// The columns; the first holds the rows' keys.
  std::vector<std::string> TableKeys;
  /// The rows' keys, in order.
  std::vector<std::string> TableIDs;

  FieldType GetFieldType(const std::string& key) const;
  std::string GetEnumType(const std::string& key) const;
  std::optional<std::string> GetDefault(const std::string& key) const;
  std::optional<std::string> GetNote(const std::string& key) const;
  /// Null when there is no such row.
  const SingleData* GetLineFromKey(const std::string& key) const;

  void SetFieldType(const std::string& key, FieldType type, std::string enumType = {});
  void SetDefault(const std::string& key, std::string value) { m_defaultValue[key] = std::move(value); }
  void SetNote(const std::string& key, std::string note) { m_noteValue[key] = std::move(note); }
  /// Throws when the row has no key, or one that is taken.
  void AddData(SingleData row);
  /// Replaces the row with the same key, or adds it.
  void SetData(SingleData row);
  void RemoveData(const std::string& key);

 private:
  struct ColumnType {
    FieldType type = FieldType::String;
    std::string enumType;
    DataFieldAssetType assetType = DataFieldAssetType::Data;
  };
  using Cells = std::map<std::string, std::string>;

  /// Answers whether the line is a header row.
  bool ReadHeader(const std::vector<std::string>& line);
  Cells ByColumn(const std::vector<std::string>& line) const;
  const std::string& KeyOf(const SingleData& row) const;

  std::map<std::string, SingleData> rows_;
  Cells m_noteValue;
  Cells m_defaultValue;
  std::map<std::string, ColumnType> m_tableTypes;
};

}  // namespace mirvo
