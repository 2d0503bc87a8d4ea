/*
 * Copies log messages to a text file by way of a hook on the logger. Log::Init decides whether
 * logging is on at all; if it is, the run's LogOutPutThread opens its file and then hooks in. Each
 * message goes through the hook's lambda, which adds a stack trace to faults, into Log. The quit
 * callback ends the copying. The static functions list and read back the files by bare name.
 */
#include "framework/app/log.h"

#include <execinfo.h>

#include <filesystem>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;

constexpr int kRuleLength = 117;
constexpr int kMostStackFrames = 32;

std::string Folder() { return Application::ThisDevice().dataFolder + "/Log"; }

std::string StackTrace() {
  std::array<void*, kMostStackFrames> frames{};
  const int count = backtrace(frames.data(), kMostStackFrames);
  // backtrace_symbols returns one allocated block that holds the strings as well, so a single free
  // releases everything. On failure it is null, and the trace stays empty.
  const std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(frames.data(), count), &std::free);
  std::string trace;
  for (int frame = 0; lines && frame < count; ++frame) trace.append(lines.get()[frame]) += '\n';
  return trace;
}

}  // namespace

void Log::Init(bool isOpenLog) {
  Logger::SetEnabled(isOpenLog);
  if (isOpenLog) PerRun<LogOutPutThread>().Init();
}

std::string LogOutPutThread::GetPath(std::string_view logName) { return fmt::format("{}/{}.txt", Folder(), logName); }

std::vector<std::string> LogOutPutThread::GetLogFileNameList() {
  fs::create_directories(Folder());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
    // The stem is what GetPath and LoadLogContent expect, as they add the folder and ".txt" again.
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem());
  }
  return names;
}

std::string LogOutPutThread::LoadLogContent(std::string_view logName) {
  const std::optional<std::string> text = Files::Read(GetPath(logName));
  if (!text) Logger::Info("path dont exists ! : {}", GetPath(logName));
  return text.value_or("");
}

void LogOutPutThread::Init() {
  ApplicationManager::Callbacks().s_OnApplicationQuit.Add({this, &LogOutPutThread::Close});
  const Device& device = Application::ThisDevice();
  const DateTime now = Clock::LocalNow();
  std::error_code noFolder;  // Then the file does not open, and the game runs without it.
  fs::create_directories(Folder(), noFolder);
  mLogWriter.open(GetPath(fmt::format("{}_Android_{}_{}{}{}#{}_{}_{}", device.productName, device.name, now.year,
                                      now.month, now.day, now.hour, now.minute, now.second)));
  // Hooked in last, so that no message reaches Log before the file has been opened.
  hook_.emplace(LogHook::Hears::WhileEnabled, [this](const LogMessage& message) {
    Log({message.text, message.IsFault() ? StackTrace() : "", message.type});
  });
}

void LogOutPutThread::Log(const LogInfo& info) {
  const DateTime now = Clock::LocalNow();
  const std::string line = fmt::format("{:02}/{:02}/{} {:02}:{:02}:{:02}\t{}\n", now.month, now.day, now.year, now.hour,
                                       now.minute, now.second, info.m_logContent);
  if (LogMessage{info.m_logType}.IsFault()) {
    const std::string rule = std::string(kRuleLength, '-') + '\n';
    mLogWriter << rule << line << '\n' << info.m_logTrack << rule;
  } else {
    mLogWriter << line;
  }
  // Flushed after each message, so that the last ones before a crash are not lost in the stream's
  // buffer.
  mLogWriter.flush();
}

void LogOutPutThread::Close() {
  // The hook goes first, so that no message is sent to a closed file.
  hook_.reset();
  mLogWriter.close();
}

}  // namespace mirvo
