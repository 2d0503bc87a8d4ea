#include "services/cloud_database.h"

#include <algorithm>
#include <stdexcept>

#include "engine/application.h"
#include "engine/core/settings.h"
#include "services/cloud_postgres.h"
#include "services/cloud_sqlite.h"

namespace mirvo {

bool CloudDatabase::IsValidKey(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/') return false;
  }
  return true;
}

bool CloudDatabase::IsAtOrBelow(std::string_view path, std::string_view node) {
  if (node.empty() || path == node) return true;
  return path.size() > node.size() && path.starts_with(node) && path[node.size()] == '/';
}

bool CloudDatabase::IsWithin(std::string_view path, const std::vector<std::string>& nodes) {
  return std::ranges::any_of(nodes, [path](const std::string& node) { return IsAtOrBelow(path, node); });
}

CloudSnapshot CloudDatabase::SnapshotOf(std::string key, std::optional<nlohmann::json> value) {
  CloudSnapshot snapshot{.key = std::move(key)};
  if (value && value->is_object()) {
    for (const auto& [childKey, child] : value->items()) snapshot.children.push_back(SnapshotOf(childKey, child));
  }
  snapshot.value = std::move(value);
  return snapshot;
}

int CloudDatabase::RankOf(const nlohmann::json* value) {
  if (!value || value->is_null()) return 0;
  if (value->is_boolean()) return value->get<bool>() ? 2 : 1;
  if (value->is_number()) return 3;
  if (value->is_string()) return 4;
  return 5;
}

int CloudDatabase::CompareValues(const nlohmann::json* a, const nlohmann::json* b) {
  if (const int rank = RankOf(a) - RankOf(b); rank != 0) return rank;
  if (RankOf(a) == 3) {
    const double x = a->get<double>(), y = b->get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (RankOf(a) == 4) return a->get_ref<const std::string&>().compare(b->get_ref<const std::string&>());
  return 0;
}

std::unique_ptr<CloudDatabase> CloudDatabase::MakeLocal() {
  const std::string& url = Settings::Text("cloud.url");
  if (url.empty()) return MakeSqlite(Application::ThisDevice().dataFolder + "/Services/cloud.sqlite3");
  if (url.starts_with("sqlite:")) return MakeSqlite(url.substr(std::string_view("sqlite:").size()));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return MakePostgres(url);
  }
  // The address is left out: it may hold a password.
  throw std::invalid_argument(R"(cloud.url must start with "sqlite:" or "postgresql://", or be empty)");
}

}  // namespace mirvo
