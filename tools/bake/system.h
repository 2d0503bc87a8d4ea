// What baking needs of the operating system: files, other programs and all the cores. Everything here throws
// `std::runtime_error` with a message for the person who ran the build.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo::bake {

namespace fs = std::filesystem;

/// A place in a source file, for messages.
struct Place {
  fs::path file;
  int line = 1;

  std::string Text() const { return file.string() + ":" + std::to_string(line); }
  [[noreturn]] void Fail(const std::string& message) const { throw std::runtime_error(Text() + ": " + message); }
};

std::string ReadFile(const fs::path& file);
/// A reader sees the whole file or none of it.
void WriteFile(const fs::path& file, std::string_view bytes);

/// The files with that extension at any depth below `folder`, sorted; none when there is no such folder.
std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension);

/// Runs a program, without a shell, and answers what it printed. Throws when it fails.
std::string RunProgram(std::vector<std::string> arguments);

/// Runs the jobs on all cores. Throws the failure of the first that failed, after all have ended.
void RunInParallel(const std::vector<std::function<void()>>& jobs);

/// An empty folder that is removed with all in it when this object ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& parent = fs::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace mirvo::bake
