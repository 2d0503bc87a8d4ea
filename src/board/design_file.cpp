/*
 * Picks the text for a designer's file: when Board().isEditor holds, the local folder is tried
 * first, and the packaged resource is read otherwise or when the local file is absent under
 * Packaged.
 */
#include "board/design_file.h"

#include "board/game_manage.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"

namespace mirvo {

DesignFile DesignFile::Read(const std::string& path, WithoutLocal withoutLocal) {
  if (Board().isEditor) {
    const std::string local = fmt::format("{}/{}.txt", Settings::Text("levels.local_folder"), path);
    try {
      std::optional<std::string> found = Files::Read(local);
      // Under Nothing a missing local file ends the search here with no text, which Parse turns
      // into an error.
      if (found || withoutLocal == WithoutLocal::Nothing) return {local, std::move(found)};
    } catch (const std::system_error& error) {
      throw LevelFileError(error.what());
    }
  }
  return {"Data/" + path, Resources::ReadText("Data/" + path)};
}

}  // namespace mirvo
