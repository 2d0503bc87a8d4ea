/*
 * Stores the pictures of a run and hands out `Sprite` handles to them. The store fills itself from
 * the manifest when it is constructed, and `Decode` adds downloaded pictures to the same store
 * later. Handles are bare pointers into it, so its entries are never removed.
 */
#include "engine/assets/sprite.h"

#include <stb_image.h>

#include <deque>
#include <memory>

#include "engine/assets/manifest.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"

namespace mirvo {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kWhiteSide = 4;
// A download is not to be trusted with more memory than a portrait needs.
constexpr std::size_t kLargestDownload = 8 << 20;
// A small file can unpack to a huge picture, so the sides are bounded as well: 2048 x 2048 x 4
// bytes is at most 16 MiB of pixels.
constexpr int kLargestDownloadSide = 2048;

/// All the pictures of a run. Its containers never move what they hold.
class Pictures {
 public:
  Pictures() {
    detail::ReadManifest([this](detail::ManifestRecord& record) {
      if (record.Kind() == "page") AddPage(record);
      if (record.Kind() == "sprite") AddSprite(record);
    });
    // Comes after the manifest, because `AddSprite` takes the last texture for its page and a
    // loose one must not slip in between.
    white = AddLoose({kWhiteSide, kWhiteSide},
                     std::vector<std::uint8_t>(std::size_t{kWhiteSide} * kWhiteSide * kBytesPerPixel, 255));
  }

  Sprite Find(std::string_view path) const {
    const auto found = baked_.find(path);
    return found == baked_.end() ? Sprite{} : Sprite(&found->second);
  }

  /// A picture with a texture of its own.
  Sprite AddLoose(glm::ivec2 size, std::vector<std::uint8_t> pixels) {
    Texture& texture = textures_.emplace_back();
    texture.size = size;
    texture.pixels = std::move(pixels);
    // Marks all rows as changed, so that the renderer takes the whole picture the first time.
    texture.dirtyRows = {0, size.y};
    return Sprite(&loose_.emplace_back(SpriteData{.texture = &texture, .uv = {{0, 0}, {1, 1}}, .size = size}));
  }

  Sprite white;

 private:
  void AddPage(detail::ManifestRecord& record) {
    Texture& page = textures_.emplace_back();
    page.file = record.File();
    page.size = record.Pair();
  }

  void AddSprite(detail::ManifestRecord& record) {
    const std::string path(record.Text());
    // With no page yet, the index wraps around to a huge number and `at` throws.
    Texture& page = textures_.at(textures_.size() - 1);
    // Each `Pair` consumes two fields and declarators are evaluated from left to right, so their
    // order must stay that of the manifest.
    const Vec2 corner = record.Pair(), extent = record.Pair(), size = record.Pair(), pivot = record.Pair();
    const Vec2 leftTop = record.Pair(), rightBottom = record.Pair();
    // A later record of the same path replaces the earlier one, which lets a folder override its
    // base. A picture at x 256 and 128 wide, on a page 1024 wide, spans 0.25 to 0.375.
    baked_[path] = {.path = path,
                    .texture = &page,
                    .uv = {corner / Vec2(page.size), (corner + extent) / Vec2(page.size)},
                    .size = size,
                    .pivot = pivot,
                    .borderMin = {leftTop.x, rightBottom.y},
                    .borderMax = {rightBottom.x, leftTop.y}};
  }

  std::deque<Texture> textures_;
  StringMap<SpriteData> baked_;
  std::deque<SpriteData> loose_;
};

/// The decoder knows more formats, which a download has no business being in.
bool IsPngOrJpeg(std::span<const std::uint8_t> file) {
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  return bytes.starts_with("\x89PNG") || bytes.starts_with("\xff\xd8\xff");
}

}  // namespace

Sprite Sprite::Find(std::string_view path) { return PerRun<Pictures>().Find(path); }

Sprite Sprite::Load(std::string_view path) {
  const Sprite sprite = Find(path);
  if (!sprite) throw std::invalid_argument("There is no sprite \"" + std::string(path) + "\"");
  return sprite;
}

Sprite Sprite::White() { return PerRun<Pictures>().white; }

Sprite Sprite::Decode(std::span<const std::uint8_t> file) {
  if (file.size() > kLargestDownload || !IsPngOrJpeg(file)) return {};
  const int length = static_cast<int>(file.size());
  glm::ivec2 size;
  // Reads only the header, so an oversized picture is turned away before its pixels are allocated.
  if (!stbi_info_from_memory(file.data(), length, &size.x, &size.y, nullptr)) return {};
  if (std::max(size.x, size.y) > kLargestDownloadSide) return {};
  // Asks for four channels whatever the file has, to match `kBytesPerPixel` in the copy below.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(file.data(), length, &size.x, &size.y, nullptr, kBytesPerPixel), stbi_image_free);
  if (!pixels) return {};
  return PerRun<Pictures>().AddLoose(
      size, {pixels.get(), pixels.get() + static_cast<std::ptrdiff_t>(size.x) * size.y * kBytesPerPixel});
}

void ParseField(std::string_view text, Sprite& value) { value = text.empty() ? Sprite{} : Sprite::Load(text); }

}  // namespace mirvo
