// The files that a level designer writes: levels, preset candies and tutorials. On a designer's desktop a file in the
// local level folder stands in for the packaged one, so that a change can be tried without a build.
#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>

#include "board/level_file.h"

namespace mirvo {

struct DesignFile {
  /// What a designer's desktop reads when its local folder has no such file.
  enum class WithoutLocal {
    /// The packaged file: a level or its presets can't be tried without them.
    Packaged,
    /// No file at all: the local folder holds the designer's whole set, so a level whose tutorial is taken out of it
    /// is tried without one.
    Nothing,
  };

  /// For messages.
  std::string name;
  std::optional<std::string> text;

  /// By its path below "Data/". Throws `LevelFileError` for a local file that is there but can't be read.
  static DesignFile Read(const std::string& path, WithoutLocal withoutLocal = WithoutLocal::Packaged);

  /// Puts the file's name before whatever fault `parse` finds in its text.
  auto Parse(const auto& parse) const {
    try {
      if (!text) throw LevelFileError("there is no such file");
      return parse(*text);
    } catch (const LevelFileError& error) {
      throw LevelFileError(fmt::format("{}: {}", name, error.what()));
    }
  }
};

}  // namespace mirvo
