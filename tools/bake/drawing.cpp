/*
 * Copies sprites into one SVG document and follows their references until it holds what they need.
 * Add copies a sprite into a group, and Link walks the copy, renaming ids and passing references
 * to Resolve. Resolve finds the element among the visible sheets and hands it to Define, which
 * copies it into the shared defs and links that copy in turn. Text gives the finished SVG, and
 * Rasterise makes a PNG of such text.
 */
#include "bake/drawing.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

namespace mirvo::bake {
namespace {

constexpr int kGap = 2;

// Removes first, since appending alone would leave two attributes of one name.
void Set(pugi::xml_node node, const char* name, const auto& value) {
  node.remove_attribute(name);
  node.append_attribute(name) = value;
}

void SetViewport(pugi::xml_node node, auto x, auto y, auto width, auto height) {
  Set(node, "x", x);
  Set(node, "y", y);
  Set(node, "width", width);
  Set(node, "height", height);
}

/// Keeps the ids of different sheets apart.
std::string QualifiedId(const Sheet& sheet, std::string_view id) { return fmt::format("{}/{}", sheet.name, id); }

/// The rasteriser does not know <feDropShadow>, and would draw nothing at all.
void SpellOutDropShadow(pugi::xml_node shadow) {
  const auto value = [shadow](const char* name, const char* fallback) {
    return shadow.attribute(name).as_string(fallback);
  };
  const std::string steps = fmt::format(
      R"(<feOffset result="caster"/><feGaussianBlur stdDeviation="{}"/><feOffset dx="{}" dy="{}" result="cast"/>)"
      R"(<feFlood flood-color="{}" flood-opacity="{}"/><feComposite in2="cast" operator="in"/>)",
      value("stdDeviation", "2"), value("dx", "2"), value("dy", "2"), value("flood-color", "#000"),
      value("flood-opacity", "1"));
  pugi::xml_document parsed;
  parsed.load_string(steps.c_str(), pugi::parse_fragment);
  // Just the first step takes the shadow's own input, if it names one; the others go on from the
  // step before or from a named result.
  parsed.first_child().append_copy(shadow.attribute("in"));
  for (const pugi::xml_node step : parsed) shadow.parent().insert_copy_before(step, shadow);
  // The element itself becomes the last step, which lays the caster over its shadow, so a result
  // name that it has stays valid for later steps.
  shadow.set_name("feComposite");
  Set(shadow, "in", "caster");
}

}  // namespace

// Fills rows in the given order, a new one starting below the tallest box so far. With a
// `rowWidth` of 100, boxes of 60x10, 50x20 and 30x5 land at 0,0, then 0,12 and 52,12, and the
// answer is 82x32. A box wider than a row gets one to itself, and widens the answer.
Box ArrangeInRows(std::vector<Box>& boxes, int rowWidth) {
  Box all;
  int x = 0, y = 0;
  for (Box& box : boxes) {
    if (x > 0 && x + box.width > rowWidth) {
      x = 0;
      y = all.height + kGap;
    }
    box.x = x;
    box.y = y;
    x += box.width + kGap;
    all.width = std::max(all.width, box.x + box.width);
    all.height = std::max(all.height, box.y + box.height);
  }
  return all;
}

Drawing::Drawing(SheetLibrary& library, int width, int height) : library_(library) {
  pugi::xml_node root = document_.append_child("svg");
  Set(root, "xmlns", "http://www.w3.org/2000/svg");
  Set(root, "xmlns:xlink", "http://www.w3.org/1999/xlink");
  Set(root, "font-family", "Dosis");
  SetViewport(root, 0, 0, width, height);
  definitions_ = root.append_child("defs");
}

void Drawing::Add(const Sheet& sheet, const SpriteSource& sprite, Box box) {
  // Styles apply by selector, so no reference would lead to them.
  for (const Sheet* visible : library_.Scope(sheet)) {
    for (const pugi::xml_node parent : {visible->Root(), visible->Root().child("defs")}) {
      for (const pugi::xml_node style : parent.children("style")) Define(*visible, style);
    }
  }

  // The group hands down what the sprite inherits from its sheet's root.
  pugi::xml_node group = Root().append_child("g");
  for (const pugi::xml_attribute attribute : sheet.Root().attributes()) group.append_copy(attribute);
  // Must run while the group has no children: Link pairs children by position, and would match the
  // sprite with the root's first child.
  Link(sheet, sheet.Root(), group);

  pugi::xml_node copy = group.append_copy(sprite.node);
  Link(sheet, sprite.node, copy);
  // The same sprite may also stand among the definitions under this id.
  copy.remove_attribute("id");
  SetViewport(copy, box.x, box.y, box.width, box.height);
  Set(copy, "preserveAspectRatio", "none");
  Set(copy, "overflow", "hidden");
}

std::string Drawing::Text() const {
  std::ostringstream text;
  document_.save(text, "", pugi::format_raw);
  return std::move(text).str();
}

// `original` must be the node that `copy` was made from, since both are walked in step and errors
// name the original's place in its sheet.
void Drawing::Link(const Sheet& sheet, pugi::xml_node original, pugi::xml_node copy) {
  for (pugi::xml_attribute attribute : copy.attributes()) {
    const std::string_view name = attribute.name();
    const std::string value = attribute.value();
    if (name == "id") {
      attribute = QualifiedId(sheet, value).c_str();
    } else if (name == "href" || name == "xlink:href") {
      if (!value.starts_with('#')) sheet.PlaceOf(original).Fail("href must be \"#id\"; see data-uses for other sheets");
      attribute = ("#" + Resolve(sheet, original, value.substr(1))).c_str();
    } else {
      attribute = LinkUrls(sheet, original, value).c_str();
    }
  }
  if (std::string_view(copy.name()) == "style") copy.text() = LinkUrls(sheet, original, copy.text().get()).c_str();
  if (std::string_view(copy.name()) == "feDropShadow") SpellOutDropShadow(copy);

  pugi::xml_node originalChild = original.first_child();
  // SpellOutDropShadow inserts its steps before the current child, so this loop does not meet them
  // and the pairs stay aligned.
  for (const pugi::xml_node child : copy) {
    Link(sheet, originalChild, child);
    originalChild = originalChild.next_sibling();
  }
}

// When the sheet "ui/buttons" defines "glow", url(#glow) becomes url(#ui/buttons/glow). The search
// then resumes at the new id, past this url(.
std::string Drawing::LinkUrls(const Sheet& sheet, pugi::xml_node user, std::string text) {
  for (std::size_t at = text.find("url("); at != std::string::npos; at = text.find("url(", at)) {
    const std::size_t hash = text.find('#', at);
    const std::size_t end = text.find_first_of(")'\" ", hash);
    if (end == std::string::npos) sheet.PlaceOf(user).Fail("a reference must be url(#id)");
    at = hash + 1;
    text.replace(at, end - at, Resolve(sheet, user, text.substr(at, end - at)));
  }
  return text;
}

// The first sheet in scope that has the id wins, and that sheet's name goes into the answer, not
// the user's.
std::string Drawing::Resolve(const Sheet& sheet, pugi::xml_node user, const std::string& id) {
  for (const Sheet* visible : library_.Scope(sheet)) {
    if (const pugi::xml_node definition = visible->Find(id)) {
      Define(*visible, definition);
      return QualifiedId(*visible, id);
    }
  }
  sheet.PlaceOf(user).Fail(fmt::format("nothing is called \"#{}\"", id));
}

void Drawing::Define(const Sheet& sheet, pugi::xml_node definition) {
  // Noted before linking, so that definitions which refer to each other in a circle end here.
  if (!defined_.insert(definition).second) return;
  const pugi::xml_node copy = definitions_.append_copy(definition);
  Link(sheet, definition, copy);

  // A sprite that is used in another is drawn at its own coordinates and size.
  const auto sprite = std::ranges::find(sheet.sprites, definition, &SpriteSource::node);
  if (sprite == sheet.sprites.end()) return;
  const auto [x, y, width, height] = sprite->viewBox;
  SetViewport(copy, x, y, width, height);
}

void Rasterise(const std::string& svg, const fs::path& png) {
  const fs::path source = fs::path(png).replace_extension(".svg");
  WriteFile(source, svg);
  RunProgram({"rsvg-convert", "--output", png, source});
}

}  // namespace mirvo::bake
