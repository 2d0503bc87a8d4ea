// The game's packaged texts: tables, levels, templates. A resource is named by its path without extension, such as
// "Data/GameData/Shop", and is looked for in each of the device's resource folders in turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

class Resources {
 public:
  /// The text at `path`, whichever of .csv, .json, .txt and .xml it is. A byte-order mark is left out.
  static std::optional<std::string> ReadText(std::string_view path);

  /// The bytes of a file that is named with its extension.
  static std::optional<std::string> ReadFile(std::string_view file);
  static bool HasFile(std::string_view file);

  /// The sorted paths of all resources at any depth below `folder` (empty for all) that have this extension (".xml").
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

}  // namespace mirvo
