/*
 * Reads a table or configuration as text, parses it and stores it by name, so later requests share
 * the same object. Cleaning a cache drops only its own share: a table that a caller still holds
 * lives on.
 */
#include "framework/data/data_manager.h"

#include "framework/resources/resource_manager.h"

namespace mirvo {
namespace {

struct Caches {
  StringMap<std::shared_ptr<const DataTable>> s_dataCache;
  StringMap<std::shared_ptr<const RecordTable>> s_configCache;
};

}  // namespace

std::shared_ptr<const DataTable> DataManager::GetData(const std::string& dataName) {
  auto& cache = PerRun<Caches>().s_dataCache;
  if (cache.contains(dataName)) return cache[dataName];
  try {
    const std::string text = ResourceManager::ReadTextFile(dataName);
    // Thrown inside the try on purpose or not, this passes through the catch below and gets the
    // same prefix as a parsing error.
    if (text.empty()) throw std::runtime_error("Dont Find ->" + dataName + "<-");
    const std::shared_ptr<DataTable> table = DataTable::Analysis(text);
    // Set before the table is handed out as const; its rows quote this name in their errors.
    table->m_tableName = dataName;
    return cache[dataName] = table;
  } catch (const std::exception& error) {
    throw std::runtime_error("GetData Exception ->" + dataName + "<- : " + error.what());
  }
}

void DataManager::CleanCache() { PerRun<Caches>().s_dataCache.clear(); }

std::shared_ptr<const RecordTable> ConfigManager::GetData(const std::string& configName) {
  auto& cache = PerRun<Caches>().s_configCache;
  if (cache.contains(configName)) return cache[configName];
  const std::string text = ResourceManager::ReadTextFile(configName);
  if (text.empty()) throw std::runtime_error("ConfigManager GetData not find " + configName);
  std::vector<std::string> faults;
  const auto config = std::make_shared<RecordTable>(RecordTable::Parse(text, faults));
  // One fault is enough to refuse the configuration, and the message joins all that Parse listed.
  if (!faults.empty()) throw std::runtime_error(configName + ": " + Join(faults, "; "));
  return cache[configName] = config;
}

void ConfigManager::CleanCache() { PerRun<Caches>().s_configCache.clear(); }

}  // namespace mirvo
