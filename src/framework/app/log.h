// The log is switched on only in the editor, where every message is also copied into a file in the folder "Log".
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/ref.h"

namespace mirvo {

struct LogInfo {
  std::string m_logContent;
  /// The stack trace, with its own line breaks.
  std::string m_logTrack;
  LogType m_logType = LogType::Log;
};

/// Writes the log file. The engine hands it one message at a time, from whichever thread logs.
class LogOutPutThread : public Tracked {
 public:
  static std::string GetPath(std::string_view logName);
  static std::vector<std::string> GetLogFileNameList();
  static std::string LoadLogContent(std::string_view logName);

  /// Opens a file named after this moment, until the application quits.
  void Init();
  void Log(const LogInfo& info);
  void Close();

 private:
  std::ofstream mLogWriter;
  std::optional<LogHook> hook_;
};

class Log {
 public:
  static void Init(bool isOpenLog);
};

}  // namespace mirvo
