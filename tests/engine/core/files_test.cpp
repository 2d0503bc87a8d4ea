#include "engine/core/files.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "support/engine_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

/// While it lives, writes fail part of the way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int);
  rlimit before_{};
};

class FilesTest : public EngineTest {
 protected:
  const std::string folder = device.dataFolder + "/new/folder";
  const std::string path = folder + "/file";
};

TEST_F(FilesTest, ReadsWhatWasWrittenAndTellsMissingFromUnreadable) {
  Files::SetFlushing(true);
  EXPECT_EQ(Files::Read(path), std::nullopt);
  for (const std::string& contents : {std::string(100'000, '\0'), std::string("short"), std::string()}) {
    Files::Replace(path, contents);
    EXPECT_EQ(Files::Read(path), contents);
  }
  EXPECT_THROW(Files::Read(folder), std::system_error);
  EXPECT_THROW(Files::Replace(path + "/below", ""), std::system_error);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAndNothingElse) {
  Files::Replace(path, "old");
  EXPECT_THROW((FileSizeLimit(4), Files::Replace(path, "new and longer")), std::system_error);
  EXPECT_EQ(Files::Read(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(FilesTest, AppendedLinesStayWithinTheBound) {
  for (const char* line : {"one", "two", "three"}) Files::AppendLine(path, line, 8);
  EXPECT_EQ(Files::Read(path + ".old"), "one\ntwo\n");
  EXPECT_EQ(Files::Read(path), "three\n");
  Files::AppendLine(path, "far too long", 8);
  EXPECT_EQ(Files::Read(path), "far too\n");
}

}  // namespace
}  // namespace mirvo
