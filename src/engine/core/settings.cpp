/*
 * Reads settings files into a flat map from dotted key to typed value, and serves that map to the
 * running game. A file is walked table by table, and each leaf goes to a callback: `Load` adds it
 * as a new key, while `OverrideFromFile` sends it through `Override`, which accepts existing keys
 * only. So `Load` has to come first, as later values are checked against its types. The static
 * `Settings` calls look values up in the current device.
 */
#include "engine/core/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/application.h"

namespace mirvo {
namespace {

using Value = SettingValues::Value;
using TakeValue = std::function<void(const std::string& key, Value value)>;

/// In the order of `Value`'s alternatives.
constexpr std::array kTypeNames{"a text in quotes", "a whole number", "a number", "true or false"};

std::runtime_error FaultAt(const std::string& file, const toml::source_region& place, std::string_view what) {
  return std::runtime_error(fmt::format("{}:{}: {}", file, place.begin.line, what));
}

Value ValueOf(const std::string& key, const toml::node& node) {
  // The order matters: `value<int>` converts between types, where `value_exact` does not, so it
  // comes last. Thus 2.0 stays fractional and `true` stays a flag. An array, a date or a whole
  // number beyond `int` matches nothing and throws.
  if (const auto text = node.value_exact<std::string>()) return *text;
  if (const auto flag = node.value_exact<bool>()) return *flag;
  if (const auto number = node.value_exact<double>()) return *number;
  if (const auto whole = node.value<int>()) return *whole;
  throw std::runtime_error(fmt::format("\"{}\" can't have such a value", key));
}

void ReadTable(const std::string& file, const toml::table& table, const std::string& prefix, const TakeValue& take) {
  for (const auto& [name, node] : table) {
    const std::string key = prefix + std::string(name.str());
    // Nested tables are read outside the `try`: a fault in one already carries its file and line,
    // and catching it here would add them twice.
    if (const toml::table* inner = node.as_table()) {
      ReadTable(file, *inner, key + '.', take);
      continue;
    }
    try {
      take(key, ValueOf(key, node));
    } catch (const std::runtime_error& error) {
      throw FaultAt(file, node.source(), error.what());
    }
  }
}

void ReadFile(const std::string& file, const TakeValue& take) {
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error(file + ": no such settings file");
  try {
    ReadTable(file, toml::parse_file(file), "", take);
  } catch (const toml::parse_error& error) {
    throw FaultAt(file, error.source(), error.description());
  }
}

const SettingValues& OfThisRun() {
  const auto& settings = Application::ThisDevice().settings;
  if (!settings) throw std::logic_error("This run has no settings");
  return *settings;
}

template <class T>
const T& Get(std::string_view key) {
  const Value& value = OfThisRun().At(key);
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw std::logic_error(fmt::format("The setting \"{}\" is {}", key, kTypeNames[value.index()]));
}

}  // namespace

SettingValues SettingValues::Load(const std::string& shippedFile) {
  SettingValues settings;
  ReadFile(shippedFile, [&](const std::string& key, Value value) { settings.values_.emplace(key, std::move(value)); });
  return settings;
}

void SettingValues::OverrideFromFile(const std::string& file) {
  ReadFile(file, [this](const std::string& key, Value value) { Override(key, std::move(value)); });
}

void SettingValues::Override(std::string_view key, Value value) {
  const Value& old = At(key);
  // With a default of 0.5, a given 2 is stored as 2.0; with a default of 2, a given 2.0 is
  // refused.
  if (std::holds_alternative<double>(old) && std::holds_alternative<int>(value)) {
    value = static_cast<double>(std::get<int>(value));
  }
  if (value.index() != old.index()) {
    throw std::runtime_error(fmt::format("\"{}\" must be {}", key, kTypeNames[old.index()]));
  }
  values_.find(key)->second = std::move(value);
}

const Value& SettingValues::At(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) throw std::runtime_error(fmt::format("there is no setting \"{}\"", key));
  return found->second;
}

std::vector<std::string> SettingValues::KeysOf(std::string_view section) const {
  // The dot keeps `gift` from matching `gift_codes.url`. Keys in nested sections keep the rest of
  // their path, and all come in the map's sorted order.
  const std::string prefix = std::string(section) + '.';
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) {
    if (key.starts_with(prefix)) keys.push_back(key.substr(prefix.size()));
  }
  return keys;
}

const std::string& Settings::Text(std::string_view key) { return Get<std::string>(key); }
int Settings::Int(std::string_view key) { return Get<int>(key); }
// The shipped default needs a decimal point: 5 is read as an `int`, and asking for it here throws.
float Settings::Float(std::string_view key) { return static_cast<float>(Get<double>(key)); }
bool Settings::Bool(std::string_view key) { return Get<bool>(key); }
std::vector<std::string> Settings::KeysOf(std::string_view section) { return OfThisRun().KeysOf(section); }

}  // namespace mirvo
