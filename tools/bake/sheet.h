// Reads and checks the art sheets: SVG files that hold one nested `<svg>` a sprite, and definitions that other sheets
// may use. docs/content.md describes the format.
#pragma once

#include <array>
#include <map>
#include <pugixml.hpp>

#include "bake/system.h"

namespace mirvo::bake {

struct SpriteSource {
  pugi::xml_node node;
  /// Its own path, then those of `data-also`.
  std::vector<std::string> paths;
  /// Left, top, width and height, in reference pixels.
  std::array<float, 4> viewBox{};
  std::array<float, 2> pivot{};
  /// Left, top, right and bottom.
  std::array<float, 4> border{};
  /// In baked pixels.
  int width = 0, height = 0;
};

class Sheet {
 public:
  /// `sheetName` is how other sheets call it: "atlas/sheet".
  Sheet(fs::path file, std::string sheetName);

  pugi::xml_node Root() const { return document_.document_element(); }
  Place PlaceOf(pugi::xml_node node) const { return PlaceAt(node.offset_debug()); }
  /// Null when no element of this sheet has that id.
  pugi::xml_node Find(const std::string& id) const;

  const std::string name;
  std::vector<SpriteSource> sprites;

 private:
  Place PlaceAt(std::ptrdiff_t offset) const;
  void IndexIds(pugi::xml_node parent);
  SpriteSource ReadSprite(pugi::xml_node node) const;
  /// The attribute's numbers, where one stands for all; `fallback` for all when it is absent.
  template <std::size_t kCount>
  std::array<float, kCount> Numbers(pugi::xml_node node, const char* attribute, float fallback) const;

  fs::path file_;
  std::string text_;
  pugi::xml_document document_;
  std::map<std::string, pugi::xml_node> ids_;
};

/// The sheets of some art folders, each read when it is first asked for.
class SheetLibrary {
 public:
  /// The folders are searched in order for the palette and for the sheets that others use.
  explicit SheetLibrary(std::vector<fs::path> artFolders) : folders_(std::move(artFolders)) {}

  const Sheet& Load(const fs::path& file);
  /// Where an id that `sheet` refers to is looked for, in order: itself, the sheets it uses, the palette.
  std::vector<const Sheet*> Scope(const Sheet& sheet);

 private:
  const Sheet* Named(std::string_view name);

  std::vector<fs::path> folders_;
  std::map<fs::path, Sheet> sheets_;
};

}  // namespace mirvo::bake
