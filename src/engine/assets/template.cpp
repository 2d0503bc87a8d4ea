/*
 * Keeps one entry for each template path and builds its prototype when first needed. `Find` only
 * checks that the file exists, `Prototype` expands and builds it, and `Instantiate` copies the
 * result. The entries and the text lookup live together in one store for the run.
 */
#include "engine/assets/template.h"

#include "engine/assets/resources.h"
#include "engine/assets/template_builder.h"
#include "engine/assets/template_expansion.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"

namespace mirvo {

struct detail::TemplateEntry {
  std::string path;
  /// Empty until the first use.
  Ref<Object> prototype;
};

namespace {

struct Templates {
  // Handles point at these values, so entries must neither be removed nor move as the map grows.
  StringMap<detail::TemplateEntry> byPath;
  Template::TextLookup lookUpText;
};

Template Require(std::string_view path) {
  const Template found = Template::Find(path);
  if (!found) throw ResourceError("there is no template \"" + std::string(path) + "\"");
  return found;
}

}  // namespace

Template Template::Find(std::string_view path) {
  auto& entries = PerRun<Templates>().byPath;
  if (const auto known = entries.find(path); known != entries.end()) return Template(&known->second);
  const std::string key(path);
  // A miss is not remembered, so the next `Find` of that path looks at the disk again.
  if (!Resources::HasFile(key + ".xml")) return {};
  return Template(&entries.emplace(key, detail::TemplateEntry{key}).first->second);
}

Template Template::Load(std::string_view path) {
  const Template loaded = Require(path);
  loaded.Prototype();
  return loaded;
}

void Template::SetTextLookup(TextLookup lookup) {
  auto& templates = PerRun<Templates>();
  templates.lookUpText = std::move(lookup);
  // Prototypes hold texts already looked up, so they are dropped here and rebuilt on next use.
  // References obtained from `Prototype` end with them; handles stay valid.
  for (auto& [path, entry] : templates.byPath) {
    if (const Ref<Object> stale = std::exchange(entry.prototype, nullptr)) stale->Destroy();
  }
}

Ref<Object> Template::Instantiate(Ref<Object> parent) const { return Copy(Prototype(), parent); }

const Object& Template::Prototype() const {
  detail::TemplateEntry& entry = Entry();
  if (!entry.prototype) {
    // If building throws, the entry stays empty and the next call tries again.
    entry.prototype = detail::BuildPrototype(detail::ExpandTemplate(entry.path), PerRun<Templates>().lookUpText);
  }
  return *entry.prototype;
}

const std::string& Template::Path() const { return Entry().path; }

detail::TemplateEntry& Template::Entry() const {
  if (!entry_) throw std::logic_error("An empty Template was used");
  return *entry_;
}

void ParseField(std::string_view text, Template& value) { value = text.empty() ? Template{} : Require(text); }

Ref<Object> Spawn(std::string_view path, Ref<Object> parent) { return Require(path).Instantiate(parent); }

}  // namespace mirvo
