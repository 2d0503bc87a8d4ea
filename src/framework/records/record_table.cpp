#include "framework/records/record_table.h"

#include <nlohmann/json.hpp>

namespace mirvo {
namespace {

using Json = nlohmann::json;

/// A JSON string of printable ASCII only.
std::string Quoted(std::string_view text) {
  return Json(text).dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
}

/// Hands over the members of the outer object as they are read, so that a file that breaks off still gives those
/// before the break.
class MemberReader final : public Json::json_sax_t {
 public:
  MemberReader(RecordTable& table, std::vector<std::string>& faults) : table_(table), faults_(faults) {}

  bool string(std::string& text) override {
    if (depth_ != 1) return Stray();
    try {
      SingleField cell = SingleField::FromJson(text);
      // A content that does not fit its type would throw at every read, so it counts as damage now.
      if (cell.m_type != FieldType::Enum) cell.GetShowString();
      table_.Set(key_, std::move(cell));
    } catch (const std::exception& error) {
      faults_.push_back(Quoted(key_) + " is no cell: " + error.what());
    }
    return true;
  }

  bool key(std::string& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }

  bool start_object(std::size_t) override { return (depth_ == 0 || Stray()) && ++depth_; }
  bool start_array(std::size_t) override { return Stray() && ++depth_; }
  bool end_object() override { return depth_--; }
  bool end_array() override { return depth_--; }
  bool null() override { return Stray(); }
  bool boolean(bool) override { return Stray(); }
  bool number_integer(Json::number_integer_t) override { return Stray(); }
  bool number_unsigned(Json::number_unsigned_t) override { return Stray(); }
  bool number_float(double, const std::string&) override { return Stray(); }
  bool binary(Json::binary_t&) override { return Stray(); }

  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    faults_.emplace_back(error.what());
    return false;
  }

 private:
  /// A value that is no member's text. Answers whether it is worth reading on.
  bool Stray() {
    if (depth_ == 0) faults_.emplace_back("it is no JSON object");
    if (depth_ == 1) faults_.push_back(Quoted(key_) + " is no text");
    return depth_ > 0;
  }

  RecordTable& table_;
  std::vector<std::string>& faults_;
  std::string key_;
  int depth_ = 0;
};

}  // namespace

RecordTable RecordTable::Parse(std::string_view json, std::vector<std::string>& faults) {
  RecordTable table;
  MemberReader reader(table, faults);
  if (!json.empty()) Json::sax_parse(json, &reader);
  return table;
}

std::string RecordTable::Serialize() const {
  std::string json = "{";
  for (const Member& member : members_) {
    if (json.size() > 1) json += ',';
    json += member.json;
  }
  return json += '}';
}

const SingleField* RecordTable::Find(std::string_view key) const {
  const auto found = indices_.find(key);
  return found == indices_.end() ? nullptr : &members_[found->second].cell;
}

void RecordTable::Set(std::string_view key, SingleField cell) {
  std::string json = Quoted(key) + ':' + Quoted(cell.ToJson());
  const auto [entry, isNew] = indices_.try_emplace(std::string(key), members_.size());
  if (isNew) members_.emplace_back();
  members_[entry->second] = {std::move(cell), std::move(json)};
}

}  // namespace mirvo
