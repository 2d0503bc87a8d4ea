// The baked folder while it is being brought up to date: its manifest, and the files that belong in it. A file's name
// holds the hash of its recipe, so one that exists is right, and one that nobody asked for is stale.
#pragma once

#include <map>
#include <set>

#include "bake/system.h"

namespace mirvo::bake {

class Output {
 public:
  explicit Output(fs::path folder);

  /// Throws when another place has claimed that resource path.
  void Claim(const std::string& resourcePath, const Place& place);
  /// Keeps the file of that name, and answers where it is.
  fs::path Keep(const std::string& name);
  /// Adds a line to the manifest; engine/assets/manifest.h lists the kinds.
  void Record(const std::string& line) { manifest_ += line + '\n'; }

  /// Writes the manifest and removes the stale files.
  void Finish();

 private:
  fs::path folder_;
  std::string manifest_;
  std::set<fs::path> kept_;
  std::map<std::string, Place> claims_;
};

}  // namespace mirvo::bake
