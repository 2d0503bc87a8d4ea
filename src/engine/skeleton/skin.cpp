/*
 * Keeps attachments in a plain list, with at most one entry for each slot and name.
 */
#include "engine/skeleton/skin.h"

namespace mirvo {

const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
  for (const Entry& entry : entries_) {
    if (entry.slot == slot && entry.name == attachmentName) return &entry.attachment;
  }
  return nullptr;
}

void Skin::Set(int slot, std::string_view attachmentName, const Attachment& attachment) {
  // The copy is made before anything is erased, as the arguments may refer to the very entry that
  // is replaced.
  Entry added{slot, std::string(attachmentName), attachment};
  std::erase_if(entries_, [&](const Entry& entry) { return entry.slot == slot && entry.name == added.name; });
  entries_.push_back(std::move(added));
}

void Skin::Add(const Skin& other) {
  if (&other == this) return;
  for (const Entry& entry : other.entries_) Set(entry.slot, entry.name, entry.attachment);
}

}  // namespace mirvo
