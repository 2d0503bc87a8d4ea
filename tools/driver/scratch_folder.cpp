/*
 * Makes the folder under a unique name and removes it quietly.
 */
#include "driver/scratch_folder.h"

#include <cstdlib>
#include <filesystem>

namespace mirvo {

ScratchFolder::ScratchFolder() : path_(std::filesystem::temp_directory_path() / "mirvo-XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("Can't make " + path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code `remove_all` reports failure without throwing, as a destructor must.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace mirvo
