// The cells of one record file, in the order their keys were first added. The file is one JSON object on one line,
// each of whose members is the JSON text of a cell.
#pragma once

#include "engine/core/string_map.h"
#include "framework/records/single_field.h"

namespace mirvo {

class RecordTable {
 public:
  /// Takes every member that can be read. What can't is described in `faults`, one line each.
  static RecordTable Parse(std::string_view json, std::vector<std::string>& faults);
  std::string Serialize() const;

  const SingleField* Find(std::string_view key) const;
  void Set(std::string_view key, SingleField cell);

 private:
  struct Member {
    SingleField cell;
    /// The member as it stands in the file, so that a save escapes only what has changed.
    std::string json;
  };

  std::vector<Member> members_;
  StringMap<std::size_t> indices_;
};

}  // namespace mirvo
