// The pictures that a skeleton's slots show. A slot asks for an attachment by name, and the skin decides what that
// looks like, so one clip serves every outfit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace mirvo {

struct Attachment {
  /// Drawn at its native size.
  Sprite sprite;
  /// Within the slot, in reference pixels.
  Affine place;
};

class Skin {
 public:
  std::string name;

  const Attachment* Find(int slot, std::string_view attachmentName) const;
  void Set(int slot, std::string_view attachmentName, const Attachment& attachment);
  /// Takes all of the other's attachments, in place of any of the same slot and name.
  void Add(const Skin& other);

 private:
  struct Entry {
    int slot;
    std::string name;
    Attachment attachment;
  };

  std::vector<Entry> entries_;
};

}  // namespace mirvo
