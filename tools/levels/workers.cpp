/*
 * Forks a child for each job, with a pipe that carries its answer back. The parent polls the read
 * ends, gathers bytes until a pipe ends, then reaps that child, hands over its answer and starts
 * the next job in the free slot. Answers therefore arrive in order of finishing, not of job
 * number.
 */
#include "levels/workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>

namespace mirvo {
namespace {

struct Child {
  pid_t pid;
  std::size_t job;
  std::string answer;
};

[[noreturn]] void RunChild(int output, std::size_t job, const std::function<std::string(std::size_t)>& work) {
  std::string answer;
  try {
    answer = work(job);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "job %zu: %s\n", job, error.what());
  }
  // One write may take only part of a long answer, so the rest follows in further rounds.
  for (std::size_t written = 0; written < answer.size();) {
    const ssize_t count = write(output, answer.data() + written, answer.size() - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  close(output);
  // Past the game's own ending, which the job has done: no static destructors of the parent's state.
  _exit(answer.empty() ? 1 : 0);
}

}  // namespace

// The library returns 0 when it can't tell the count, which becomes 1 here.
int ProcessorCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void RunInWorkers(int processes, std::size_t jobs, const std::function<std::string(std::size_t)>& work,
                  const std::function<void(std::size_t, const std::string&)>& done) {
  std::map<int, Child> running;
  std::size_t next = 0;
  // Text still buffered at a fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  while (next < jobs || !running.empty()) {
    // With 3 processes and 5 jobs, jobs 0 to 2 start at once and job 3 waits until one ends.
    while (next < jobs && std::ssize(running) < processes) {
      int ends[2];
      if (pipe(ends) != 0) throw std::runtime_error("can't make a pipe");
      const pid_t pid = fork();
      if (pid < 0) throw std::runtime_error("can't start a process");
      if (pid == 0) {
        close(ends[0]);
        RunChild(ends[1], next, work);
      }
      // While the parent held this write end, its read would never see the end of the answer.
      close(ends[1]);
      running.emplace(ends[0], Child{pid, next++, {}});
    }
    std::vector<pollfd> waiting;
    waiting.reserve(running.size());
    for (const auto& [fd, child] : running) waiting.push_back({fd, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), -1) < 0) continue;
    for (const pollfd& each : waiting) {
      if (each.revents == 0) continue;
      Child& child = running.at(each.fd);
      char buffer[4096];
      const ssize_t count = read(each.fd, buffer, sizeof buffer);
      if (count > 0) {
        child.answer.append(buffer, static_cast<std::size_t>(count));
        continue;
      }
      close(each.fd);
      int status = 0;
      waitpid(child.pid, &status, 0);
      // A child that crashed midway may have sent part of an answer, which is dropped.
      const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      // Moved out first, since erasing the entry destroys what `child` refers to.
      const Child ended = std::move(child);
      running.erase(each.fd);
      done(ended.job, finished ? ended.answer : std::string());
    }
  }
}

}  // namespace mirvo
