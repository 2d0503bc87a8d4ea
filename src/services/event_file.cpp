/*
 * Stamps events with the time and appends them, one JSON text each, to a file named after the
 * service.
 */
#include "services/event_file.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"

namespace mirvo {

EventFile::EventFile(std::string_view name)
    : path_(fmt::format("{}/Services/{}.jsonl", Application::ThisDevice().dataFolder, name)) {}

void EventFile::Append(nlohmann::json event) const {
  // Whole seconds, so 1999 ms gives 1; a "time" already present is overwritten.
  event["time"] = Clock::UtcMilliseconds() / 1000;
  Guarded([&] { Files::AppendLine(path_, event.dump(), kMaxBytes); }, "An event was not kept: ");
}

}  // namespace mirvo
