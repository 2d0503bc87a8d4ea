// Loads typed tables and JSON configurations by resource path, and keeps them until memory is freed. A load that fails
// throws and keeps nothing.
#pragma once

#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "framework/app/memory_manager.h"
#include "framework/data/data_table.h"
#include "framework/events/global_event.h"
#include "framework/records/record_table.h"

namespace mirvo {

class DataManager {
 public:
  static std::shared_ptr<const DataTable> GetData(const std::string& dataName);
  static void CleanCache();
};

/// A configuration is written like a record file.
class ConfigManager {
 public:
  static std::shared_ptr<const RecordTable> GetData(const std::string& configName);
  static void CleanCache();
};

/// Base of a class whose objects are the rows of the typed table of its name, less "Generate".
class DataGenerateBase {
 public:
  virtual ~DataGenerateBase() = default;
  virtual void LoadData(const std::string& /*key*/) {}
};

template <std::derived_from<DataGenerateBase> T>
class DataGenerateManager {
 public:
  using Rows = std::map<std::string, std::shared_ptr<const T>>;

  static std::shared_ptr<const T> GetData(const std::string& key) {
    if (key.empty())
      throw std::invalid_argument("DataGenerateManager<" + TypeName(typeid(T)) + "> GetData key is Null !");
    Rows& rows = PerRun<Cache>().s_dict;
    if (!rows.contains(key)) {
      const auto row = std::make_shared<T>();
      row->LoadData(key);
      rows[key] = row;
    }
    return rows[key];
  }

  static std::shared_ptr<const DataTable> GetDataTable() {
    return DataManager::GetData(ReplaceAll(TypeName(typeid(T)), "Generate", ""));
  }

  static void PreLoad() {
    const std::shared_ptr<const DataTable> table = GetDataTable();
    for (const std::string& key : table->TableIDs) GetData(key);
  }

  static Rows GetAllData() {
    CleanCache();
    PreLoad();
    return PerRun<Cache>().s_dict;
  }

  static void CleanCache() { PerRun<Cache>().s_dict.clear(); }

 private:
  struct Cache {
    Cache() { GlobalEvent::AddEvent(MemoryEvent::FreeHeapMemory, &CleanCache); }
    Rows s_dict;
  };
};

}  // namespace mirvo
