#include "framework/data/data_manager.h"

#include "framework/resources/resource_manager.h"

namespace mirvo {
namespace {

struct Caches {
  StringMap<std::shared_ptr<const DataTable>> s_dataCache;
  StringMap<std::shared_ptr<const RecordTable>> s_configCache;
};

}  // namespace

std::shared_ptr<const DataTable> DataManager::GetData(const std::string& DataName) {
  auto& cache = PerRun<Caches>().s_dataCache;
  if (cache.contains(DataName)) return cache[DataName];
  try {
    const std::string text = ResourceManager::ReadTextFile(DataName);
    if (text.empty()) throw std::runtime_error("Dont Find ->" + DataName + "<-");
    const std::shared_ptr<DataTable> table = DataTable::Analysis(text);
    table->m_tableName = DataName;
    return cache[DataName] = table;
  } catch (const std::exception& error) {
    throw std::runtime_error("GetData Exception ->" + DataName + "<- : " + error.what());
  }
}

void DataManager::CleanCache() { PerRun<Caches>().s_dataCache.clear(); }

std::shared_ptr<const RecordTable> ConfigManager::GetData(const std::string& ConfigName) {
  auto& cache = PerRun<Caches>().s_configCache;
  if (cache.contains(ConfigName)) return cache[ConfigName];
  const std::string text = ResourceManager::ReadTextFile(ConfigName);
  if (text.empty()) throw std::runtime_error("ConfigManager GetData not find " + ConfigName);
  std::vector<std::string> faults;
  const auto config = std::make_shared<RecordTable>(RecordTable::Parse(text, faults));
  if (!faults.empty()) throw std::runtime_error(ConfigName + ": " + Join(faults, "; "));
  return cache[ConfigName] = config;
}

void ConfigManager::CleanCache() { PerRun<Caches>().s_configCache.clear(); }

}  // namespace mirvo
