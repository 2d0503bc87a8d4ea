// A file's bytes, read in place from the system's cache. An atlas page goes to the graphics card this way without a
// copy of ours, and takes none of our memory afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mirvo {

class MappedFile {
 public:
  /// Throws when the file is missing or empty.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {static_cast<const std::uint8_t*>(start_), size_}; }

 private:
  std::size_t size_;
  void* start_;
};

}  // namespace mirvo
