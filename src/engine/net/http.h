// Web requests that a routine waits for, while the frames go on:
//
//   const HttpResponse response = co_await Http::Get(server + "/verify/" + Http::Escape(code));
//   if (!response.Ok()) co_return;
//
// Only http and https are spoken, also after a redirect, and certificates are checked. A request is cancelled when its
// routine stops.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace mirvo {

struct HttpResponse {
  /// 0 when no whole answer came.
  int status = 0;
  std::string body;
  /// Why no whole answer came, or that its status is 400 or more. Never holds the address's path or query.
  std::string error;

  bool Ok() const { return error.empty(); }
};

struct HttpLimits {
  /// Real seconds for the whole request.
  float seconds = 15;
  std::size_t bodyBytes = std::size_t{4} << 20;
};

namespace detail {
class HttpTransfer;
}

/// A request under way. Waiting for it lasts at least until the next frame.
class [[nodiscard]] HttpRequest {
 public:
  HttpRequest(const std::string& url, HttpLimits limits);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle routine) const;
  HttpResponse await_resume() const;

 private:
  std::shared_ptr<detail::HttpTransfer> transfer_;
};

class Http {
 public:
  static HttpRequest Get(const std::string& url, HttpLimits limits = {}) { return {url, limits}; }

  /// Percent-encodes all but letters, digits and "-._~", so that the text stays one path segment or query value.
  static std::string Escape(std::string_view text);
};

}  // namespace mirvo
