// Links, endpoints, tokens and switches. The shipped settings.toml names every key and gives it a type and a default;
// a player's own file may only change values. A key is its dotted path: `Settings::Text("gift_codes.url")`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirvo {

/// What a host reads before the run and hands over in `Device::settings`. A fault in a file throws, with one line that
/// names the file and the place.
class SettingValues {
 public:
  using Value = std::variant<std::string, int, double, bool>;

  static SettingValues Load(const std::string& shippedFile);

  void OverrideFromFile(const std::string& file);
  /// Throws for an unknown key or a value of another type. A whole number may stand for a fractional one.
  void Override(std::string_view key, Value value);

  /// Throws for an unknown key.
  const Value& At(std::string_view key) const;
  std::vector<std::string> KeysOf(std::string_view section) const;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

/// The settings of this run. Asking for an unknown key or for the wrong type throws. Main thread only.
class Settings {
 public:
  static const std::string& Text(std::string_view key);
  static int Int(std::string_view key);
  static float Float(std::string_view key);
  static bool Bool(std::string_view key);

  /// The keys in a section, without the section's name.
  static std::vector<std::string> KeysOf(std::string_view section);
};

}  // namespace mirvo
