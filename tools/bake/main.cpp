// mirvo-bake: makes the atlas pages and sounds that the game loads from the SVG and ABC files among its resources.
#include <fmt/core.h>

#include <span>

#include "bake/art.h"
#include "bake/sound.h"

namespace mirvo::bake {
namespace {

constexpr std::uintmax_t kCacheBytes = 512 << 20;

constexpr std::string_view kUsage = R"(usage: mirvo-bake build RESOURCES BAKED [BASE_RESOURCES BASE_BAKED]
         Brings the folder BAKED up to date. With a base, it adds to that one and may use its sheets.
       mirvo-bake preview SHEET.svg... OUT.png
         Draws the sheets' sprites with their paths.
)";

void Build(std::span<const fs::path> folders) {
  const fs::path &resources = folders[0], &baked = folders[1];
  Output output(baked);
  std::vector<fs::path> artFolders{resources / "Art"};
  if (folders.size() > 2) {
    artFolders.push_back(folders[2] / "Art");
    output.Record("base\t" + fs::relative(folders[3], baked).string());
  }
  SheetLibrary library(artFolders);
  const Cache cache(Cache::UsualFolder(baked / "cache"));
  BakeArt(artFolders.front(), library, cache, output);
  BakeSound(resources / "Audio", cache, output);
  output.Finish();
  cache.Prune(kCacheBytes);
}

void Preview(std::span<const fs::path> files) {
  const std::vector<fs::path> sheets(files.begin(), files.end() - 1);
  // The second folder serves a sheet that is kept elsewhere, when the tool is run from the project's root.
  SheetLibrary library({fs::absolute(sheets.front()).parent_path().parent_path(), "resources/Art"});
  PreviewSheets(sheets, library, files.back());
}

bool Run(std::string_view command, const std::vector<fs::path>& paths) {
  if (command == "build" && (paths.size() == 2 || paths.size() == 4)) {
    Build(paths);
  } else if (command == "preview" && paths.size() >= 2 && paths.back().extension() == ".png") {
    Preview(paths);
  } else {
    return false;
  }
  return true;
}

}  // namespace
}  // namespace mirvo::bake

int main(int count, char** arguments) {
  try {
    if (count > 1 && mirvo::bake::Run(arguments[1], {arguments + 2, arguments + count})) return 0;
    fmt::print(stderr, "{}", mirvo::bake::kUsage);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
  }
  return 1;
}
