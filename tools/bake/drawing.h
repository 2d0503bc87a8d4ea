// An SVG that stands alone, put together from sprites and just those definitions that they reach. So a change to the
// palette changes only the drawings that use the changed colour, and the others stay cached.
#pragma once

#include <set>

#include "bake/sheet.h"

namespace mirvo::bake {

/// In pixels, from the top left.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Puts the boxes side by side in rows of about `rowWidth`, and answers the box around them all.
Box ArrangeInRows(std::vector<Box>& boxes, int rowWidth);

class Drawing {
 public:
  Drawing(SheetLibrary& library, int width, int height);

  /// Throws when the sprite refers to something that its sheet can't see.
  void Add(const Sheet& sheet, const SpriteSource& sprite, Box box);
  /// For adding plain SVG.
  pugi::xml_node Root() { return document_.document_element(); }

  std::string Text() const;

 private:
  /// Gives the ids of `copy` their sheet's prefix, and brings in what it refers to.
  void Link(const Sheet& sheet, pugi::xml_node original, pugi::xml_node copy);
  std::string LinkUrls(const Sheet& sheet, pugi::xml_node user, std::string text);
  /// Answers the id that the element has in this drawing.
  std::string Resolve(const Sheet& sheet, pugi::xml_node user, const std::string& id);
  void Define(const Sheet& sheet, pugi::xml_node definition);

  SheetLibrary& library_;
  pugi::xml_document document_;
  pugi::xml_node definitions_;
  std::set<pugi::xml_node> defined_;
};

/// Leaves the SVG file beside the picture.
void Rasterise(const std::string& svg, const fs::path& png);

}  // namespace mirvo::bake
