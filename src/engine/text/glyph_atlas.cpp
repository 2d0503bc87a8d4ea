/*
 * Keeps rasterized glyphs on large texture pages and hands out where each lies. Find looks a
 * picture up by glyph, size and rounded outline; on a miss, Add rasterizes it, reserves room and
 * paints it. Pages are divided into shelves of equal-height pictures. Every lookup stamps its page
 * with the frame, and a page stamped in the current frame isn't cleared, so pictures found in a
 * frame stay valid throughout it.
 */
#include "engine/text/glyph_atlas.h"

#include <utility>

#include "engine/core/per_run.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

constexpr int kSizes[] = {16, 22, 30, 42, 58, 80, 112, 156, 220};
/// A picture a little larger than it is shown stays sharp between pixels.
constexpr float kOversampling = 1.1f;
constexpr float kOutlineStepsPerPixel = 2;
/// In ems; it keeps every picture smaller than a page.
constexpr float kMaxOutline = 0.5f;

constexpr glm::ivec2 kPageSize{1024, 2048};
constexpr int kShelfStep = 8;
/// The clear rim of each picture, which filtering reads in place of a neighbour.
constexpr int kRim = 1;
constexpr int kChannels = 4;

/// Clear pixels are white too, or filtering would darken the edges.
void Paint(Texture& texture, glm::ivec2 corner, const GlyphBitmap& bitmap) {
  const glm::ivec2 size = bitmap.size + 2 * kRim;
  for (int y = 0; y < size.y; ++y) {
    std::uint8_t* const row =
        &texture.pixels[(static_cast<std::size_t>(corner.y + y) * texture.size.x + corner.x) * kChannels];
    std::fill_n(row, size.x * kChannels, 0xff);
    const bool rimRow = y < kRim || y >= size.y - kRim;
    for (int x = 0; x < size.x; ++x) {
      const bool rim = rimRow || x < kRim || x >= size.x - kRim;
      row[x * kChannels + 3] = rim ? 0 : bitmap.coverage[(y - kRim) * bitmap.size.x + x - kRim];
    }
  }
  // The range grows to take in the new rows, and a range whose start isn't below its end counts as
  // empty. From an empty one, a picture 10 rows high at row 16 gives 16 to 26.
  glm::ivec2& dirty = texture.dirtyRows;
  if (dirty[0] >= dirty[1]) dirty = {corner.y, corner.y};
  dirty = {std::min(dirty[0], corner.y), std::max(dirty[1], corner.y + size.y)};
}

}  // namespace

int GlyphAtlas::SizeFor(float screenPixels) {
  // Picks the first size that is large enough: 40 pixels ask for 44 and get 58. The search stops
  // before the last entry, so anything larger gets 220.
  return *std::lower_bound(std::begin(kSizes), std::end(kSizes) - 1, screenPixels * kOversampling);
}

const GlyphPicture& GlyphAtlas::Find(const Glyph& glyph, int size, float outline) {
  const float outlinePixels = std::clamp(outline, 0.0f, kMaxOutline) * static_cast<float>(size);
  // Outlines are rounded to half pixels, so that nearly equal ones share a picture: 0.03 em at
  // size 80 is 2.4 pixels, or 5 steps, drawn as 2.5. The glyph counts by address, so it must be
  // the lasting one from Fonts and not a copy.
  const Key key{&glyph, size, static_cast<int>(std::lround(outlinePixels * kOutlineStepsPerPixel))};
  auto found = entries_.find(key);
  if (found == entries_.end()) found = entries_.emplace(key, Add(key)).first;
  found->second.page->lastUsedFrame = Time::Frame();
  return found->second.picture;
}

GlyphAtlas::Entry GlyphAtlas::Add(const Key& key) {
  const GlyphBitmap bitmap =
      PerRun<Fonts>().Rasterize(*key.glyph, key.size, static_cast<float>(key.outlineSteps) / kOutlineStepsPerPixel);
  const auto [page, corner] = Reserve(bitmap.size + 2 * kRim);
  Paint(page->texture, corner, bitmap);

  // The quad ends in the middle of the rim, where the picture has faded out.
  const auto rimmed = [&](glm::ivec2 from, Vec2 unit) {
    const Rect pixels = Rect{from, from + bitmap.size}.Grown(Vec2(kRim * 0.5f));
    return Rect{pixels.min / unit, pixels.max / unit};
  };
  // Both rectangles get the same margin, one as a share of the page and the other in ems, so the
  // picture isn't stretched.
  return {page, {&page->texture, rimmed(corner + kRim, kPageSize), rimmed(bitmap.bottomLeft, Vec2(key.size))}};
}

std::pair<GlyphAtlas::Page*, glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
  for (Page& page : pages_) {
    if (const auto corner = page.Reserve(size)) return {&page, *corner};
  }
  Page& page = EmptyPage();
  // A picture is smaller than a page, so an empty page has room for it.
  return {&page, page.Reserve(size).value()};
}

GlyphAtlas::Page& GlyphAtlas::EmptyPage() {
  const auto stalest = std::ranges::min_element(pages_, {}, &Page::lastUsedFrame);
  // Below the usual number of pages, or when even the stalest was used in this frame, a new page
  // is added instead.
  if (pages_.size() >= kUsualPages && stalest->lastUsedFrame != Time::Frame()) {
    // These entries point at places that new pictures will cover, so they must go before the
    // shelves are cleared. The old pixels can stay, since Paint overwrites its whole area, rim
    // included.
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.page == &*stalest; });
    stalest->shelves.clear();
    return *stalest;
  }
  Page& page = pages_.emplace_back();
  page.texture.size = kPageSize;
  page.texture.pixels.resize(static_cast<std::size_t>(kPageSize.x) * kPageSize.y * kChannels);
  return page;
}

std::optional<glm::ivec2> GlyphAtlas::Page::Reserve(glm::ivec2 size) {
  // Heights round up to a multiple of 8, so 33 becomes 40 and shares a shelf with other pictures
  // of 33 to 40 rows.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(
      shelves, [&](const Shelf& each) { return each.height == height && each.next.x + size.x <= kPageSize.x; });
  if (shelf == shelves.end()) {
    // A shelf's next place moves only sideways, so its y is still the shelf's top. New shelves go
    // at the end, which makes the last one the lowest.
    const int top = shelves.empty() ? 0 : shelves.back().next.y + shelves.back().height;
    if (top + height > kPageSize.y) return std::nullopt;
    shelf = shelves.insert(shelf, {{0, top}, height});
  }
  // Hands out the free corner and moves it right by the picture's width.
  return std::exchange(shelf->next, shelf->next + glm::ivec2{size.x, 0});
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  constexpr std::size_t kSpread = 1021;
  return (std::hash<const Glyph*>{}(key.glyph) * kSpread + key.size) * kSpread + key.outlineSteps;
}

}  // namespace mirvo
