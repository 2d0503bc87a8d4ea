// Reads the list of what the build baked. It is a text of tab-separated records, the first field naming the kind:
//
//   base    folder                          another baked folder, which this one adds to
//   page    file width height
//   sprite  path x y width height  size(2) pivot(2) border(left top right bottom)      on the page before it
//   clip    path file seconds
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mirvo::detail {

/// Hands out a record's fields in order. Throws when the next is missing or malformed.
class ManifestRecord {
 public:
  ManifestRecord(std::string_view folder, std::string_view line);

  std::string_view Kind() const { return fields_.front(); }
  std::string_view Text() { return fields_.at(next_++); }
  /// With its folder.
  std::string File();
  float Number();
  Vec2 Pair() { return {Number(), Number()}; }

 private:
  std::string_view folder_;
  std::vector<std::string_view> fields_;
  std::size_t next_ = 1;
};

/// Visits the records of this run's baked folder, those of its base first.
void ReadManifest(const std::function<void(ManifestRecord&)>& visit);

}  // namespace mirvo::detail
