/*
 * Maps a whole file for reading, for as long as the object lives.
 */
#include "host/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace mirvo {

MappedFile::MappedFile(const std::string& path) : size_(std::filesystem::file_size(path)) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw std::system_error(errno, std::generic_category(), path);
  start_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
  // Kept before `close`, which may overwrite `errno`. The mapping outlives the descriptor, so the
  // file can be closed at once.
  const int error = errno;
  close(file);
  if (start_ == MAP_FAILED) throw std::system_error(error, std::generic_category(), path);
}

MappedFile::~MappedFile() { munmap(start_, size_); }

}  // namespace mirvo
