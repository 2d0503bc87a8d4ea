// Runs jobs in child processes, as many at once as asked, since one process runs one game at a time. Each job gets a
// fresh process, so nothing of one game can reach another, and a crash fails only its own job.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mirvo {

/// Calls `work` for each job in a child process and hands its answer, one line of text, to `done` in this process as
/// each finishes. A job whose process dies answers nothing, and `done` gets an empty text. Call it before the game has
/// run in this process.
void RunInWorkers(int processes, std::size_t jobs, const std::function<std::string(std::size_t job)>& work,
                  const std::function<void(std::size_t job, const std::string& answer)>& done);

/// One for each processor.
int ProcessorCount();

}  // namespace mirvo
