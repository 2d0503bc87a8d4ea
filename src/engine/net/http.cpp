#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/background_work.h"
#include "engine/core/per_run.h"

namespace mirvo {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kFirstErrorStatus = 400;
constexpr int kPollMilliseconds = 1000;
constexpr const char* kProtocols = "http,https";

/// The hosts that are reached without a proxy: this machine, and those that the user names.
std::string DirectHosts() {
  const char* named = std::getenv("no_proxy");
  if (!named) named = std::getenv("NO_PROXY");
  if (named && std::string_view(named) == "*") return named;  // Only understood on its own.
  return fmt::format("localhost,127.0.0.0/8,::1,{}", named ? named : "");
}

}  // namespace

namespace detail {

/// One request on a thread of its own, since name look-ups and handshakes take longer than a frame.
class HttpTransfer {
 public:
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  HttpTransfer(const std::string& url, HttpLimits limits) : limits_(limits) {
    if (!easy_ || !multi_) throw std::bad_alloc();
    Configure(url);
    thread_ = std::jthread([this, work = BackgroundWork()] {
      Finish(Perform());
      done_ = true;
    });
  }
  ~HttpTransfer() { Cancel(); }

  void Cancel() {
    cancelled_ = true;
    curl_multi_wakeup(multi_.get());
  }
  bool IsDone() const { return done_; }
  HttpResponse TakeResponse() { return std::move(response_); }

 private:
  void Configure(const std::string& url) {
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_PATH_AS_IS, 1L);  // A segment of ".." that the player typed must not climb the path.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOPROXY, DirectHosts().c_str());
    set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(limits_.seconds * 1000)));
    set(CURLOPT_FORBID_REUSE, 1L);  // The connection is closed here, not later on the main thread.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Cancelling does not wait for a name look-up that hangs.
    set(CURLOPT_WRITEFUNCTION, &Receive);
    set(CURLOPT_WRITEDATA, this);
  }

  static std::size_t Receive(char* bytes, std::size_t /*one*/, std::size_t count, void* transfer) {
    HttpTransfer& self = *static_cast<HttpTransfer*>(transfer);
    if (self.response_.body.size() + count > self.limits_.bodyBytes) return CURL_WRITEFUNC_ERROR;
    self.response_.body.append(bytes, count);
    return count;
  }

  CURLcode Perform() {
    CURLM* const multi = multi_.get();
    curl_multi_add_handle(multi, easy_.get());
    int count = 0;
    while (!cancelled_ && curl_multi_perform(multi, &count) == CURLM_OK && count > 0) {
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    const CURLMsg* const ending = curl_multi_info_read(multi, &count);
    const CURLcode result = ending ? ending->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi, easy_.get());
    return result;
  }

  void Finish(CURLcode result) {
    if (result != CURLE_OK) {
      response_ = {.error = result == CURLE_WRITE_ERROR ? "The answer is too large" : curl_easy_strerror(result)};
      return;
    }
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    if (status >= kFirstErrorStatus) response_.error = fmt::format("HTTP status {}", status);
  }

  HttpLimits limits_;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), &curl_easy_cleanup};
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), &curl_multi_cleanup};
  HttpResponse response_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> done_ = false;
  std::jthread thread_;  // Last, so that it is joined before the rest goes.
};

}  // namespace detail

namespace {

/// Keeps each transfer until its thread is done, so that cancelling one never waits in a frame.
struct Transfers {
  Transfers() { [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT); }

  std::vector<std::shared_ptr<detail::HttpTransfer>> all;
};

}  // namespace

HttpRequest::HttpRequest(const std::string& url, HttpLimits limits) {
  auto& transfers = PerRun<Transfers>().all;
  std::erase_if(transfers, [](const auto& transfer) { return transfer->IsDone(); });
  transfer_ = transfers.emplace_back(std::make_shared<detail::HttpTransfer>(url, limits));
}

HttpRequest::~HttpRequest() { transfer_->Cancel(); }

void HttpRequest::await_suspend(Routine::Handle routine) const {
  routine.promise().WaitFor(Until([transfer = transfer_] { return transfer->IsDone(); }));
}

HttpResponse HttpRequest::await_resume() const { return transfer_->TakeResponse(); }

std::string Http::Escape(std::string_view text) {
  if (text.empty()) return {};  // To libcurl a length of 0 means "up to the first zero byte".
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

}  // namespace mirvo
