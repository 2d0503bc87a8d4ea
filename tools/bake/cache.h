// Keeps what is slow to make, rasterised sheets and rendered tunes, under a hash of all that went into it. Any number
// of builds may share one cache at the same time.
#pragma once

#include <cstdint>

#include "bake/system.h"

namespace mirvo::bake {

/// A short name for everything that decides a baked file's contents.
std::string KeyOf(std::string_view recipe);

class Cache {
 public:
  /// $MIRVO_BAKE_CACHE, or else a folder in the user's cache folder, or else `fallback`.
  static fs::path UsualFolder(const fs::path& fallback);

  explicit Cache(const fs::path& folder);

  /// The file of that name. When it is missing, `make` writes it to the path it is given, in a folder of its own that
  /// it may also use for intermediate files.
  fs::path Get(const std::string& name, const std::function<void(const fs::path&)>& make) const;

  /// Removes the files that have gone unused for longest, until the rest take at most `bytes`.
  void Prune(std::uintmax_t bytes) const;

 private:
  fs::path folder_;
};

}  // namespace mirvo::bake
