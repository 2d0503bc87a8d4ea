/*
 * Reads and writes whole files, runs child programs and spreads jobs over threads. RunProgram
 * sends what a child prints to a log file and reads it once the child has ended, so there is no
 * pipe that could fill up and block it. Each run has a scratch folder of its own, so that parallel
 * jobs can run programs without sharing a log.
 */
#include "bake/system.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

namespace mirvo::bake {

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("Can't read " + file.string());
  std::string bytes(fs::file_size(file), '\0');
  stream.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  // The partial file lies in the same folder, so the rename stays within one file system and
  // replaces an older file in one step.
  const fs::path unfinished = file.string() + ".part";
  std::ofstream stream(unfinished, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  // Closing flushes the last bytes, so the one check after it covers opening, writing and
  // flushing.
  stream.close();
  if (!stream) throw std::runtime_error("Can't write " + file.string());
  fs::rename(unfinished, file);
}

std::vector<fs::path> FindFiles(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  // A directory is walked in no particular order; sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

std::string RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  // The argument list of a spawned program must end with a null pointer.
  pointers.push_back(nullptr);

  const ScratchFolder scratch;
  const fs::path log = scratch / "log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  // The actions run in the order they were added, so standard output is already the log when
  // standard error joins it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int error = posix_spawnp(&child, pointers.front(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("Can't run " + arguments.front() + ": " + std::strerror(error));

  int status = 0;
  // A status of 0 means a normal exit with code 0; another exit code or a signal counts as
  // failure.
  const bool succeeded = waitpid(child, &status, 0) == child && status == 0;
  if (!succeeded) throw std::runtime_error(arguments.front() + " failed: " + ReadFile(log));
  return ReadFile(log);
}

void RunInParallel(const std::vector<std::function<void()>>& jobs) {
  std::vector<std::exception_ptr> failures(jobs.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    // Each index is handed out once. With 3 jobs and 8 threads, five threads draw 3 or more and
    // end at once.
    for (std::size_t job = next++; job < jobs.size(); job = next++) {
      try {
        jobs[job]();
      } catch (...) {
        // Each job has its own slot, so no lock is needed, and the thread goes on to the next job.
        failures[job] = std::current_exception();
      }
    }
  };
  // The number of cores is 0 when it is unknown.
  std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& worker : workers) worker = std::jthread(work);
  // Destroying a jthread joins it, so the failures are complete before they are read. The lowest
  // index wins, not the earliest failure.
  workers.clear();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  std::string name = parent / "mirvo-bake-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("Can't make a folder in " + parent.string());
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all does not throw for file errors, which a destructor must not let
  // out.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace mirvo::bake
