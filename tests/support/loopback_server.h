// A web server on this machine, on a free port, for the length of a test:
//
//   LoopbackServer server;
//   server.OnGet("/verify/.*", [](const std::string& target) { return HttpReply{.body = "ok"}; });
//   ... Http::Get(server.Url("/verify/abc"))
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirvo {

struct HttpReply {
  int status = 200;
  std::string body;
  /// Where a redirect leads.
  std::string location;
};

class LoopbackServer {
 public:
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  enum class Scheme { Http, SelfSignedHttps };

  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();

  /// Answers the paths that match a regular expression; others get 404. Call it before the first request.
  void OnGet(const std::string& pattern, HttpReply reply);
  /// `answer` runs on a thread of the server, and is given the path and query as they were sent.
  void OnGet(const std::string& pattern, std::function<HttpReply(const std::string& target)> answer);
  /// Leaves these requests waiting for as long as the server lives.
  void NeverAnswer(const std::string& pattern);

  std::string Url(const std::string& path = "") const;

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace mirvo
