/*
 * Checks reading, replacing, removing and appending files on the real file system, including what
 * is left after a failed write. Every test works in a folder that doesn't exist at first, so the
 * first write must make it along with its parent. Full disks are imitated by a process limit, and
 * hooks record the order of changes and syncs.
 */
#include "engine/core/files.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "support/engine_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

/// While it lives, writes fail part of the way, as on a full disk.
class FileSizeLimit {
 public:
  // A write beyond the limit raises SIGXFSZ, which would end the process by default. Ignored, it
  // lets the write fail with an error instead, so it must be ignored before the limit is set.
  explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
    // limit again.
    const rlimit limit{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int);
  rlimit before_{};
};

class FilesTest : public EngineTest {
 public:
  // The hooks are shared by the whole process and refer to locals of a test body that has ended by
  // now, so they must go before anything else touches a file.
  ~FilesTest() override {
    Files::SetWriteHook({});
    Files::SetSyncHook({});
  }

 protected:
  const std::string folder = device.dataFolder + "/new/folder";
  const std::string path = folder + "/file";
};

TEST_F(FilesTest, ReadsWhatWasWrittenAndTellsMissingFromUnreadable) {
  Files::SetFlushing(true);
  EXPECT_EQ(Files::Read(path), std::nullopt);
  // Each content is shorter than the one before, so a leftover tail would show. The empty file
  // must read as an empty text, not as a missing file.
  for (const std::string& contents : {std::string(100'000, '\0'), std::string("short"), std::string()}) {
    Files::Replace(path, contents);
    EXPECT_EQ(Files::Read(path), contents);
  }
  EXPECT_THROW(Files::Read(folder), std::system_error);
  EXPECT_THROW(Files::Replace(path + "/below", ""), std::system_error);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAndNothingElse) {
  Files::Replace(path, "old");
  // The temporary limit lives until the end of the full expression and so covers the Replace after
  // the comma: 14 bytes against 4. The inner parentheses keep the macro from splitting at that
  // comma.
  EXPECT_THROW((FileSizeLimit(4), Files::Replace(path, "new and longer")), std::system_error);
  EXPECT_EQ(Files::Read(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// A power cut may undo a rename or a removal until its folder is synced, so each change is synced before it returns,
// and so is the name of each folder made for it. Nothing is synced while flushing is off.
TEST_F(FilesTest, EachChangeIsOnTheDiskWhenItReturns) {
  std::vector<std::string> seen;
  Files::SetWriteHook([&](const std::string& changed) {
    seen.push_back("change " + changed);
    return true;
  });
  Files::SetSyncHook([&](const std::string& synced) { seen.push_back("sync " + synced); });
  Files::SetFlushing(true);
  Files::Replace(path, "one");
  Files::Replace(path, "two");
  Files::Remove(path);
  Files::Remove(path);
  Files::SetFlushing(false);
  Files::Replace(path, "three");
  Files::Remove(path);
  const std::string change = "change " + path, sync = "sync " + folder;
  // The first Replace makes two folders, and syncs the parent of each, outermost first, before the
  // file's own folder. The second Remove finds nothing to remove, so its change has no sync; the
  // last two run with flushing off.
  EXPECT_THAT(seen, ElementsAre(change, "sync " + device.dataFolder, "sync " + device.dataFolder + "/new", sync, change,
                                sync, change, sync, change, change, change));
}

TEST_F(FilesTest, RemovesTheTemporariesOfChosenFilesAndNothingElse) {
  // The folder isn't there yet, which must not be an error.
  Files::RemoveTemporaries(folder, [](std::string_view) { return true; });
  for (const char* name : {"a.json.123.tmp", "a.json.7.tmp", "b.json.123.tmp", "a.json.tmp", "a.json.12x.tmp",
                           ".123.tmp", "a.json", "a.json.123.tmp.old"}) {
    Files::Replace(folder + "/" + name, "x");
  }
  fs::create_directory(folder + "/a.json.5.tmp");
  // A temporary is a name, a dot, digits and ".tmp", and the chooser is given only the name. Thus
  // "a.json.123.tmp" and "a.json.7.tmp" go, while "12x" is no number and "a.json.5.tmp" is a
  // folder.
  Files::RemoveTemporaries(folder, [](std::string_view name) { return name == "a.json"; });
  std::set<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename());
  EXPECT_THAT(left, UnorderedElementsAre(".123.tmp", "a.json", "a.json.12x.tmp", "a.json.123.tmp.old", "a.json.5.tmp",
                                         "a.json.tmp", "b.json.123.tmp"));
}

TEST_F(FilesTest, AppendedLinesStayWithinTheBound) {
  // The first two lines fill the 8 bytes exactly, so the third moves them to ".old" and starts
  // afresh.
  for (const char* line : {"one", "two", "three"}) Files::AppendLine(path, line, 8);
  EXPECT_EQ(Files::Read(path + ".old"), "one\ntwo\n");
  EXPECT_EQ(Files::Read(path), "three\n");
  // A line too long by itself is cut to 7 characters, which leaves room for its newline.
  Files::AppendLine(path, "far too long", 8);
  EXPECT_EQ(Files::Read(path), "far too\n");
}

}  // namespace
}  // namespace mirvo
