#include "services/cloud_database.h"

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

std::unique_ptr<CloudDatabase> CloudDatabase::MakeLocal() {
  const std::string& url = Settings::Text("cloud.url");
  if (url.empty()) return MakeSqlite(Application::ThisDevice().dataFolder + "/Services/cloud.sqlite3");
  if (url.starts_with("sqlite:")) return MakeSqlite(url.substr(std::string_view("sqlite:").size()));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return MakePostgres(url);
  }
  // The address is left out: it may hold a password.
  throw std::invalid_argument("cloud.url must start with \"sqlite:\" or \"postgresql://\", or be empty");
}

}  // namespace mirvo
