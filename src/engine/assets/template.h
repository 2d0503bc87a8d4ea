// Object trees described in XML; docs/engine/templates.md has the format. A template is built once a run, as a dormant
// prototype, and every instance is a copy of that.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace mirvo {

namespace detail {
struct TemplateEntry;
}

/// A cheap handle to a template, or to none. Templates last for the run.
class Template {
 public:
  Template() = default;

  /// Empty when there is no such file. The file is read on first use, so templates may name each other.
  static Template Find(std::string_view path);
  /// Builds the template now. Throws when it is missing, and with the file and line when it is broken.
  static Template Load(std::string_view path);

  /// Sets what answers an attribute value "{Key}" in the instances made from now on: the text, or nothing for an
  /// unknown key.
  using TextLookup = std::function<std::optional<std::string>(std::string_view key)>;
  static void SetTextLookup(TextLookup lookup);

  /// A new instance, named like the template: the last child of `parent`, or a root. It wakes once it is in place.
  Ref<Object> Instantiate(Ref<Object> parent = {}) const;

  /// What instances are copied from, for a look at its size or components.
  const Object& Prototype() const;
  const std::string& Path() const;

  explicit operator bool() const { return entry_ != nullptr; }
  bool operator==(const Template&) const = default;

 private:
  explicit Template(detail::TemplateEntry* entry) : entry_(entry) {}
  detail::TemplateEntry& Entry() const;

  detail::TemplateEntry* entry_ = nullptr;
};

/// A resource path; the empty text is no template.
void ParseField(std::string_view text, Template& value);

/// Instantiates the template at `path`.
Ref<Object> Spawn(std::string_view path, Ref<Object> parent = {});

/// Copies an object with all below it, and of each component what its `Describe` lists. Links and actions that point
/// into the original point into the copy. The copy has the original's name and local placement.
Ref<Object> Copy(const Object& original, Ref<Object> parent = {});
inline Ref<Object> Copy(Ref<Object> original, Ref<Object> parent = {}) { return Copy(*original, parent); }

}  // namespace mirvo
