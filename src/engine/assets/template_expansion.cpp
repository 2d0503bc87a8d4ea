/*
 * Rewrites parsed XML into a new tree, with one `FileExpansion` for each use of a file. An include
 * is worked out in the scope of the file that contains it: its attributes become parameters or
 * overrides, its children become slot content, and only then does the included file run. The
 * parsed trees are shared through a cache and only read, so one file can be expanded repeatedly
 * with different parameters. Places are rebuilt along the way to carry the chain of includes,
 * which lets a mistake be traced through it.
 */
#include "engine/assets/template_expansion.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/resources.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"

namespace mirvo::detail {
namespace {

constexpr std::string_view kStylesPath = "UI/Styles";

using Attributes = std::vector<XmlAttribute>;

/// Lays one attribute over others. It replaces the one of its name, but `script` and `bind` add up.
void Override(Attributes& attributes, XmlAttribute attribute) {
  // Laying size="2" over size="1" leaves only the second, while laying script="B" over script="A"
  // leaves both, A first.
  const bool addsUp = attribute.name == "script" || attribute.name == "bind";
  if (!addsUp) std::erase_if(attributes, [&](const XmlAttribute& each) { return each.name == attribute.name; });
  attributes.push_back(std::move(attribute));
}

/// Each file is parsed once a run, however often it is included.
const XmlElement& Parsed(std::string_view path) {
  struct Files : StringMap<XmlElement> {};
  auto& files = PerRun<Files>();
  // Expansions hold on to the returned reference while further files are added, so the entries of
  // this map must stay where they are when it grows.
  const auto found = files.find(path);
  return found != files.end() ? found->second : files.emplace(path, XmlElement::Load(path)).first->second;
}

const XmlElement& StyleNamed(std::string_view name, const SourcePlace& user) {
  if (Resources::HasFile(std::string(kStylesPath) + ".xml")) {
    for (const XmlElement& style : Parsed(kStylesPath).children) {
      if (style.Require("name").value == name) return style;
    }
  }
  user.Fail(fmt::format("there is no style \"{}\"", name));
}

/// What a style sets itself, traced back to the place that uses it.
Attributes AttributesOf(const XmlElement& style, const SourcePlace& user) {
  Attributes attributes = style.attributes;
  // This name only identifies the style. Left in, it would rename the object that uses the style.
  std::erase_if(attributes, [](const XmlAttribute& each) { return each.name == "name"; });
  const auto usedAt = std::make_shared<SourcePlace>(user);
  for (XmlAttribute& attribute : attributes) attribute.place.includedFrom = usedAt;
  return attributes;
}

/// The attributes of the styles that `own` names, with the rest of `own` laid over them.
Attributes WithStyles(const Attributes& own, std::vector<std::string_view> unfinished = {}) {
  // Later layers win. With style="a b" size="1", b is laid over a, and the element's own size
  // beats both, wherever `style` stands among the attributes.
  Attributes merged;
  if (const auto list = std::ranges::find(own, "style", &XmlAttribute::name); list != own.end()) {
    const SourcePlace& place = list->place;
    for (const std::string_view name : Words(list->value)) {
      // `unfinished` is the chain of styles being resolved right now, not all that were seen. So
      // style="a a" is allowed, but a style a based on b that is based on a fails here instead of
      // recursing forever.
      if (std::ranges::count(unfinished, name)) place.Fail(fmt::format("style \"{}\" is based on itself", name));
      unfinished.push_back(name);
      for (XmlAttribute& attribute : WithStyles(AttributesOf(StyleNamed(name, place), place), unfinished)) {
        Override(merged, std::move(attribute));
      }
      unfinished.pop_back();
    }
  }
  for (const XmlAttribute& attribute : own) {
    if (attribute.name != "style") Override(merged, attribute);
  }
  return merged;
}

// Takes an unsigned character because `std::isalnum` is undefined for negative values, which bytes
// beyond ASCII can have as plain `char`.
bool IsNameCharacter(unsigned char character) { return std::isalnum(character) || character == '_'; }

/// One use of one file: as the template itself, or through an `<Include>`.
class FileExpansion {
 public:
  explicit FileExpansion(std::string_view path) : path_(path), root_(Parsed(path)) {}

  FileExpansion(std::string_view path, const FileExpansion& includer, const SourcePlace& include)
      : path_(path), root_(Parsed(path)), includer_(&includer), includedFrom_(std::make_shared<SourcePlace>(include)) {}

  XmlElement Run() {
    // Has to come before `Expand`, which looks parameters up while it substitutes.
    TakeDefaults();
    XmlElement root = Expand(root_);
    if (!root_.Find("name")) Override(root.attributes, {"name", std::string(LastSegment(path_)), root.place});
    // Without a slot the content goes after the root's own children. That includes a slot that was
    // left out by its condition, as it never sets `slotFilled_`.
    if (!slotFilled_) std::ranges::move(slotContent_, std::back_inserter(root.children));
    return root;
  }

 private:
  SourcePlace PlaceOf(const SourcePlace& place) const { return {place.file, place.line, includedFrom_}; }

  // Only a <Param> directly under the root counts, the same ones that `TakeDefaults` reads.
  bool Declares(std::string_view name) const {
    return std::ranges::any_of(root_.children, [name](const XmlElement& child) {
      return child.tag == "Param" && child.Require("name").value == name;
    });
  }

  void TakeDefaults() {
    for (const XmlElement& param : root_.children) {
      if (param.tag != "Param") continue;
      param.AllowOnly("name default");
      const std::string& name = param.Require("name").value;
      // An include has put its values in before `Run`, and they win over the defaults. An empty
      // value counts as given too.
      if (params_.contains(name)) continue;
      const XmlAttribute* fallback = param.Find("default");
      if (!fallback) PlaceOf(param.place).Fail(fmt::format("the parameter \"{}\" needs a value", name));
      // Parameters are taken in file order, so a default may refer to those above it. One further
      // down is known here only if the include gave it a value.
      params_.emplace(name, Substituted(*fallback).value);
    }
  }

  /// Takes what follows a "$" off the front of `rest`, and answers what it stands for.
  std::string_view TakeReference(std::string_view& rest, const SourcePlace& place) const {
    // "$$" stands for one "$", and a "$" before anything but a letter or a brace is kept as it is,
    // so "$5" stays "$5". Braces mark where a name ends: "${size}px" uses `size`, whereas
    // "$sizepx" looks for `sizepx`.
    const bool braced = rest.starts_with('{');
    if (!braced && (rest.empty() || !std::isalpha(static_cast<unsigned char>(rest.front())))) {
      rest.remove_prefix(rest.starts_with('$'));
      return "$";
    }
    rest.remove_prefix(braced);
    const std::string_view name(rest.begin(), std::ranges::find_if_not(rest, IsNameCharacter));
    rest.remove_prefix(name.size());
    if (braced && !rest.starts_with('}')) place.Fail(fmt::format(R"("${{{}" lacks its "}}")", name));
    rest.remove_prefix(braced);
    const auto found = params_.find(name);
    if (found == params_.end()) place.Fail(fmt::format("there is no parameter \"{}\"", name));
    return found->second;
  }

  XmlAttribute Substituted(const XmlAttribute& source) const {
    XmlAttribute result{source.name, "", PlaceOf(source.place)};
    std::string_view rest = source.value;
    // Inserted values are not scanned again. If `x` is "$y", then "a$x!" becomes "a$y!", and `y`
    // is never looked up.
    for (std::size_t at = rest.find('$'); at != std::string_view::npos; at = rest.find('$')) {
      result.value += rest.substr(0, at);
      rest.remove_prefix(at + 1);
      result.value += TakeReference(rest, result.place);
    }
    result.value += rest;
    return result;
  }

  // A condition fails on the empty text and on "false"; anything else holds, even "0". With both
  // attributes, `if` must hold and `unless` must not.
  bool IsWanted(const XmlElement& element) const {
    const auto holds = [this](const XmlAttribute& condition) {
      const std::string value = Substituted(condition).value;
      return !value.empty() && value != "false";
    };
    const XmlAttribute* needed = element.Find("if");
    const XmlAttribute* barring = element.Find("unless");
    return (!needed || holds(*needed)) && !(barring && holds(*barring));
  }

  /// The attributes that are meant for the object. Those that are parameters of `included` go there.
  Attributes ObjectAttributes(const XmlElement& source, FileExpansion* included = nullptr) const {
    Attributes own;
    for (const XmlAttribute& written : source.attributes) {
      if (written.name == "if" || written.name == "unless" || (included && written.name == "template")) continue;
      XmlAttribute attribute = Substituted(written);
      // Parameters bypass the object's attributes, so they don't override the included root as
      // well.
      if (included && included->Declares(attribute.name)) {
        included->params_.emplace(attribute.name, attribute.value);
      } else if (!attribute.value.empty() || written.value.empty()) {  // An empty parameter sets nothing.
        // Something written as icon="" is kept, but icon="$icon" with an empty parameter is
        // dropped, which lets an icon from a style show through.
        own.push_back(std::move(attribute));
      }
    }
    // Styles are merged after parameters were split off, so what a style sets reaches the object
    // and never becomes a parameter.
    return WithStyles(own);
  }

  XmlElement Expand(const XmlElement& source) {
    if (source.tag == "Include") return ExpandInclude(source);
    return {source.tag, ObjectAttributes(source), ExpandChildren(source), PlaceOf(source.place)};
  }

  std::vector<XmlElement> ExpandChildren(const XmlElement& parent) {
    std::vector<XmlElement> children;
    for (const XmlElement& child : parent.children) {
      if (child.tag == "Param") {
        // The root's own parameters were read by `TakeDefaults` and leave no element behind.
        if (&parent != &root_) PlaceOf(child.place).Fail("a <Param> belongs directly in the root");
      } else if (!IsWanted(child)) {
        continue;
      } else if (child.tag == "Slot") {
        if (std::exchange(slotFilled_, true)) PlaceOf(child.place).Fail("the file has a <Slot> already");
        std::ranges::move(slotContent_, std::back_inserter(children));
      } else {
        children.push_back(Expand(child));
      }
    }
    return children;
  }

  XmlElement ExpandInclude(const XmlElement& include) {
    const auto [name, path, place] = Substituted(include.Require("template"));
    if (!Resources::HasFile(path + ".xml")) place.Fail(fmt::format("there is no template \"{}\"", path));
    // Walks the whole chain of includes, so a file that comes back through another one is caught
    // too. Including a file twice side by side is fine.
    for (const FileExpansion* outer = this; outer; outer = outer->includer_) {
      if (outer->path_ == path) place.Fail(fmt::format("\"{}\" includes itself", path));
    }
    FileExpansion included(path, *this, PlaceOf(include.place));
    // This also fills `included.params_`, so it must precede `Run`, where missing parameters fail
    // or take their defaults.
    Attributes overrides = ObjectAttributes(include, &included);
    // Expanded by this file, hence with its parameters. A <Slot> among these children is this
    // file's slot, which passes its content on to the included one.
    included.slotContent_ = ExpandChildren(include);
    XmlElement root = included.Run();
    // Laid on after `Run` has given the root a name, so a name on the include wins.
    for (XmlAttribute& attribute : overrides) Override(root.attributes, std::move(attribute));
    return root;
  }

  // A view, so the caller's text must outlive the expansion; `ExpandInclude` keeps it in a local.
  std::string_view path_;
  const XmlElement& root_;
  // Points at an expansion still running further up the stack. Null for the template itself.
  const FileExpansion* includer_ = nullptr;
  std::shared_ptr<const SourcePlace> includedFrom_;
  StringMap<std::string> params_;
  std::vector<XmlElement> slotContent_;
  bool slotFilled_ = false;
};

}  // namespace

XmlElement ExpandTemplate(std::string_view path) { return FileExpansion(path).Run(); }

}  // namespace mirvo::detail
