#include "platform/aliyun_log.h"

#include <cmath>

#include "engine/core/time.h"

namespace mirvo {

std::string AliyunLog::GetNowTime() {
  // Unlike `llround`, this takes a half to the even second.
  return std::to_string(std::llrint(static_cast<double>(Clock::UtcMilliseconds()) / 1000));
}

}  // namespace mirvo
