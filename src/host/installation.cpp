/*
 * Answers from macros, so the version and the folders are fixed when the program is compiled.
 */
#include "host/installation.h"

namespace mirvo {

std::string Installation::Version() { return MIRVO_VERSION; }
std::string Installation::Path(const std::string& name) { return MIRVO_SOURCE_FOLDER "/" + name; }
std::string Installation::BakedFolder() { return MIRVO_BAKED_FOLDER; }

}  // namespace mirvo
