/*
 * Runs HTTP GET requests from routines against servers on the loopback interface. The transfer is
 * background work, while its result reaches the awaiting routine only when a frame runs, so the
 * Get helper first waits for the work to finish and then steps one frame. The tests cover
 * redirects, failures, cancellation and the escaping of path segments.
 */
#include "engine/net/http.h"

#include <cstdlib>

#include "engine/core/background_work.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace mirvo {
namespace {

using ::testing::HasSubstr;

constexpr double kPatience = 10;
// An hour is far beyond kPatience, so a request with these limits that ends within a test was
// cancelled and did not time out.
constexpr HttpLimits kEndless{.seconds = 3600};

struct Fetcher : Component {
  std::optional<HttpResponse> response;

  // Takes the URL by value: the coroutine keeps its own copy across the wait, whatever happens to
  // the caller's string. The response stays empty if the routine is ended first.
  Routine Fetch(std::string url, HttpLimits limits) { response = co_await Http::Get(url, limits); }
};

class HttpTest : public EngineTest {
 protected:
  static Ref<Fetcher> Begin(const std::string& url, HttpLimits limits) {
    const Ref<Fetcher> fetcher = Object::Create("Fetcher")->Add<Fetcher>();
    fetcher->StartRoutine(fetcher->Fetch(url, limits));
    return fetcher;
  }

  HttpResponse Get(const std::string& url, HttpLimits limits = {}) {
    const Ref<Fetcher> fetcher = Begin(url, limits);
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(kPatience));
    // The transfer is over, but no frame has run yet, so the routine must not have resumed.
    EXPECT_FALSE(fetcher->response);
    RunFrames(1);
    return fetcher->response.value();
  }

  LoopbackServer server;
};

TEST_F(HttpTest, FollowsRedirectsToTheBodyAndReachesLoopbackWithoutTheProxy) {
  // The explicit length keeps the zero byte, where a plain literal would end after "a". The body
  // has to arrive byte for byte.
  const std::string bytes("a\0\xff", 3);
  server.OnGet("/old", HttpReply{.status = 302, .location = "/new"});
  server.OnGet("/new", HttpReply{.body = bytes});
  // This server is given no reply for either path, so a request sent through it could not bring
  // back the bytes.
  const LoopbackServer proxy;
  setenv("http_proxy", proxy.Url().c_str(), /*overwrite=*/1);
  const HttpResponse response = Get(server.Url("/old"));
  // The environment belongs to the whole process, so the variable must not outlive this request.
  unsetenv("http_proxy");
  EXPECT_EQ(response.error, "");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, bytes);
}

TEST_F(HttpTest, ReportsEachKindOfFailure) {
  const LoopbackServer untrusted(LoopbackServer::Scheme::SelfSignedHttps);
  // The temporary server is gone at the end of this statement, which leaves a URL whose port
  // nobody listens on.
  const std::string closedPort = LoopbackServer().Url();
  server.OnGet("/file", HttpReply{.status = 302, .location = "file:///etc/passwd"});
  server.OnGet("/ftp", HttpReply{.status = 302, .location = "ftp://127.0.0.1/"});
  server.OnGet("/loop", HttpReply{.status = 302, .location = "/loop"});
  // One byte more than the limit of 100 used below.
  server.OnGet("/large", HttpReply{.body = std::string(101, 'x')});
  server.NeverAnswer("/slow");
  const struct {
    std::string url, error;
    HttpLimits limits;
    int status = 0;
  } cases[] = {
      {server.Url("/missing"), "404", {}, 404},
      {"file:///etc/passwd", "Unsupported protocol"},
      {server.Url("/file"), "Unsupported protocol"},
      {server.Url("/ftp"), "Unsupported protocol"},
      {server.Url("/loop"), "redirects"},
      {server.Url("/large"), "too large", {.bodyBytes = 100}},
      {server.Url("/slow"), "Timeout", {.seconds = 0.05f}},
      {untrusted.Url(), "certificate"},
      {closedPort, "connect"},
      {"", "URL"},
  };
  for (const auto& [url, error, limits, status] : cases) {
    const HttpResponse response = Get(url, limits);
    EXPECT_THAT(response.error, HasSubstr(error)) << url;
    // Apart from the 404, failures report status 0, even where a 302 was received on the way.
    EXPECT_EQ(response.status, status) << url;
    EXPECT_EQ(response.body, "") << url;
  }
}

TEST_F(HttpTest, FramesGoOnAndTheRequestEndsWithItsRoutineOrTheEngine) {
  server.NeverAnswer("/slow");
  const Ref<Fetcher> fetcher = Begin(server.Url("/slow"), kEndless);
  RunSeconds(1);
  EXPECT_FALSE(BackgroundWork::WaitUntilIdle(0.02));
  fetcher->object->SetActive(false);
  EXPECT_TRUE(BackgroundWork::WaitUntilIdle(kPatience));
  RunFrames(1);
  EXPECT_FALSE(fetcher->response);

  Begin(server.Url("/slow"), kEndless);
  // The wait of zero that follows demands that the request has already ended when Restart returns.
  Restart();
  EXPECT_TRUE(BackgroundWork::WaitUntilIdle(0));
}

TEST_F(HttpTest, EscapedTextStaysOneSegment) {
  server.OnGet("/code/[^]*", [](const std::string& target) { return HttpReply{.body = target}; });
  const auto sent = [&](std::string_view code) { return Get(server.Url("/code/" + Http::Escape(code) + "/id")).body; };
  EXPECT_EQ(sent("a-Z_9 /?#%\r\né"), "/code/a-Z_9%20%2F%3F%23%25%0D%0A%C3%A9/id");
  // Dots are not escaped, and the path must not be shortened to "/id" on its way out.
  EXPECT_EQ(sent(".."), "/code/../id");
  EXPECT_EQ(sent({}), "/code//id");
}

}  // namespace
}  // namespace mirvo
