/*
 * Reads a baked folder's record list line by line and hands the records to a visitor, descending
 * into another folder wherever a base record names one.
 */
#include "engine/assets/manifest.h"

#include <fstream>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"

namespace mirvo::detail {
namespace {

void ReadFolder(const std::string& folder, const std::function<void(ManifestRecord&)>& visit) {
  std::ifstream file(folder + "/manifest.tsv");
  if (!file) Logger::Error("There is no baked art or sound in {}", folder);
  for (std::string line; std::getline(file, line);) {
    // The record only views `folder` and `line`, so a visitor must copy whatever it keeps.
    ManifestRecord record(folder, line);
    // A base is read where it is named, so it precedes only the records below that line.
    record.Kind() == "base" ? ReadFolder(record.File(), visit) : visit(record);
  }
}

}  // namespace

ManifestRecord::ManifestRecord(std::string_view folder, std::string_view line)
    : folder_(folder), fields_(Split(line, '\t')) {}

std::string ManifestRecord::File() { return fmt::format("{}/{}", folder_, Text()); }
float ManifestRecord::Number() { return ParseNumber<float>(Text()).value(); }

void ReadManifest(const std::function<void(ManifestRecord&)>& visit) {
  ReadFolder(Application::ThisDevice().bakedFolder, visit);
}

}  // namespace mirvo::detail
