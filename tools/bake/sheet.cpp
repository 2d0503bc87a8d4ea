/*
 * Reads SVG sheets and checks them, so that mistakes are reported with their place in the file. A
 * Sheet parses its file, indexes the ids below its root, and reads the root's direct svg children
 * as sprites. SheetLibrary loads sheets on demand, keeps them by path, and answers in which sheets
 * a reference may be looked up.
 */
#include "bake/sheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace mirvo::bake {
namespace {

constexpr float kDefaultScale = 1.5f;
constexpr float kLargestSide = 8000;

}  // namespace

Sheet::Sheet(fs::path file, std::string sheetName)
    : name(std::move(sheetName)), file_(std::move(file)), text_(ReadFile(file_)) {
  // White space is kept, since it counts inside <text>.
  const pugi::xml_parse_result result =
      document_.load_buffer(text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result) PlaceAt(result.offset).Fail(result.description());
  IndexIds(Root());
  for (const pugi::xml_node node : Root().children("svg")) sprites.push_back(ReadSprite(node));
}

// Answers an empty node, which tests as false, when the id is unknown.
pugi::xml_node Sheet::Find(const std::string& id) const {
  const auto found = ids_.find(id);
  return found == ids_.end() ? pugi::xml_node{} : found->second;
}

Place Sheet::PlaceAt(std::ptrdiff_t offset) const {
  const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text_));
  return {file_, 1 + static_cast<int>(std::count(text_.begin(), end, '\n'))};
}

void Sheet::IndexIds(pugi::xml_node parent) {
  for (const pugi::xml_node node : parent) {
    if (const pugi::xml_attribute id = node.attribute("id")) {
      const auto [first, isNew] = ids_.emplace(id.value(), node);
      if (!isNew) PlaceOf(node).Fail(fmt::format("\"{}\" is also at {}", id.value(), PlaceOf(first->second).Text()));
    }
    IndexIds(node);
  }
}

// A single number stands for all: a data-border of "4" gives 4, 4, 4, 4. A missing attribute gives
// the fallback throughout, but an empty one fails, as does any other count.
template <std::size_t kCount>
std::array<float, kCount> Sheet::Numbers(pugi::xml_node node, const char* attribute, float fallback) const {
  std::array<float, kCount> numbers{};
  numbers.fill(fallback);
  if (!node.attribute(attribute)) return numbers;
  const std::string text = ReplaceAll(node.attribute(attribute).value(), ",", " ");
  std::vector<std::string_view> words = Words(text);
  if (words.size() == 1) words.resize(kCount, words.front());
  for (std::size_t index = 0; index < kCount; ++index) {
    const std::optional<float> number = words.size() == kCount ? ParseNumber<float>(words[index]) : std::nullopt;
    // NaN has to be stopped here, since it would pass range checks such as `width <= 0`.
    if (!number || !std::isfinite(*number)) PlaceOf(node).Fail(fmt::format("{} needs {} numbers", attribute, kCount));
    numbers[index] = *number;
  }
  return numbers;
}

SpriteSource Sheet::ReadSprite(pugi::xml_node node) const {
  SpriteSource sprite{.node = node,
                      .paths = {node.attribute("id").value()},
                      .viewBox = Numbers<4>(node, "viewBox", 0),
                      .pivot = Numbers<2>(node, "data-pivot", 0.5f),
                      .border = Numbers<4>(node, "data-border", 0)};
  if (sprite.paths.front().empty()) PlaceOf(node).Fail("a sprite needs an id, which is its path");
  for (const std::string_view path : Words(node.attribute("data-also").value())) sprite.paths.emplace_back(path);

  const float width = sprite.viewBox[2], height = sprite.viewBox[3];
  // A missing viewBox was read as zeros, so it ends here too.
  if (width <= 0 || height <= 0) PlaceOf(node).Fail("a sprite needs a viewBox with a width and a height");
  const auto [left, top, right, bottom] = sprite.border;
  if (std::ranges::min(sprite.border) < 0 || left + right > width || top + bottom > height) {
    PlaceOf(node).Fail("data-border does not fit into the viewBox");
  }

  // The sprite's own scale comes before the root's, and that before the default. The root's is
  // read in any case, so a malformed one fails even for sprites that have their own.
  const float scale = Numbers<1>(node, "data-scale", Numbers<1>(Root(), "data-scale", kDefaultScale)[0])[0];
  if (scale <= 0 || std::max(width, height) * scale > kLargestSide) {
    PlaceOf(node).Fail(fmt::format("a baked sprite's sides must be from 1 to {} pixels; see data-scale", kLargestSide));
  }
  // Rounded up, so that a side has at least one pixel: 33 units at 1.5 make 49.5, and so 50
  // pixels.
  sprite.width = static_cast<int>(std::ceil(width * scale));
  sprite.height = static_cast<int>(std::ceil(height * scale));
  return sprite;
}

// The path is made absolute and normal first, so that different spellings of it find the same
// sheet, which is parsed just once. Art/ui/buttons.svg gets the name "ui/buttons", from its last
// folder and its stem.
const Sheet& SheetLibrary::Load(const fs::path& file) {
  const fs::path path = fs::absolute(file).lexically_normal();
  return sheets_.try_emplace(path, path, path.parent_path().filename() / path.stem()).first->second;
}

// The order decides which sheet wins when several have an id: the sheet itself, then those it uses
// as listed, then the palette if there is one. What a used sheet uses in turn is not included.
std::vector<const Sheet*> SheetLibrary::Scope(const Sheet& sheet) {
  std::vector<const Sheet*> scope{&sheet};
  for (const std::string_view name : Words(sheet.Root().attribute("data-uses").value())) {
    scope.push_back(Named(name));
    if (!scope.back()) sheet.PlaceOf(sheet.Root()).Fail(fmt::format("there is no sheet \"{}\" to use", name));
  }
  if (const Sheet* palette = Named("palette")) scope.push_back(palette);
  return scope;
}

// Earlier folders win, so a sheet in the first one hides its namesake in the next.
const Sheet* SheetLibrary::Named(std::string_view name) {
  for (const fs::path& folder : folders_) {
    const fs::path file = folder / (std::string(name) + ".svg");
    if (fs::exists(file)) return &Load(file);
  }
  return nullptr;
}

}  // namespace mirvo::bake
