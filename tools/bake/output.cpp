/*
 * Gathers manifest lines, claimed paths and kept files during a bake. Finish has to come last,
 * since it deletes the baked files that Keep has not been told of.
 */
#include "bake/output.h"

namespace mirvo::bake {

Output::Output(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

void Output::Claim(const std::string& resourcePath, const Place& place) {
  const auto [first, isNew] = claims_.emplace(resourcePath, place);
  if (!isNew) place.Fail("\"" + resourcePath + "\" is also at " + first->second.Text());
}

fs::path Output::Keep(const std::string& name) { return *kept_.insert(folder_ / name).first; }

void Output::Finish() {
  WriteFile(folder_ / "manifest.tsv", manifest_);
  // Listed in full before the first removal, since an iterator may or may not notice changes to
  // its folder.
  const std::vector<fs::directory_entry> entries(fs::directory_iterator(folder_), fs::directory_iterator{});
  for (const fs::path& file : entries) {
    const bool baked = file.extension() == ".rgba" || file.extension() == ".ogg";
    if (baked && !kept_.contains(file)) fs::remove(file);
  }
}

}  // namespace mirvo::bake
