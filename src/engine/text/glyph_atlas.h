// The pictures of the glyphs in use, made on demand. They come in a few sizes only, so that texts share them. When
// the pages are full, the one that has gone unused the longest starts again.
#pragma once

#include <deque>
#include <unordered_map>

#include "engine/assets/sprite.h"
#include "engine/text/fonts.h"

namespace mirvo {

struct GlyphPicture {
  Texture* texture;
  /// `min` is the top left corner.
  Rect uv;
  /// In ems, around the pen.
  Rect bounds;
};

class GlyphAtlas {
 public:
  /// More are opened only for a single frame that shows more than these hold.
  static constexpr std::size_t kUsualPages = 2;

  /// The pixels to the em of the pictures that look sharp at `screenPixels` to the em.
  static int SizeFor(float screenPixels);

  /// White, in the shape of the glyph grown by `outline` ems. Good until the end of the frame.
  const GlyphPicture& Find(const Glyph& glyph, int size, float outline);

 private:
  /// A row of pictures of about one height.
  struct Shelf {
    glm::ivec2 next;
    int height;
  };
  struct Page {
    Texture texture;
    std::vector<Shelf> shelves;
    std::int64_t lastUsedFrame = 0;

    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
  };
  struct Key {
    const Glyph* glyph;
    int size;
    int outlineSteps;

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Page* page;
    GlyphPicture picture;
  };

  Entry Add(const Key& key);
  std::pair<Page*, glm::ivec2> Reserve(glm::ivec2 size);
  Page& EmptyPage();

  std::deque<Page> pages_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace mirvo
