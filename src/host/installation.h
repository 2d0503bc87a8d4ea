// Where this build finds what it ships with. The game runs from its checkout, so that a changed template or table
// needs no build.
#pragma once

#include <string>

namespace mirvo {

struct Installation {
  static std::string Version();
  /// A file or folder of the checkout, such as "settings.toml".
  static std::string Path(const std::string& name);
  static std::string BakedFolder();
};

}  // namespace mirvo
