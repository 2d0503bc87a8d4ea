/*
 * Runs an HTTP or self-signed HTTPS server on a thread of its own, on a loopback port that the
 * system picks. The constructor binds before it listens, so that the URL holds the real port, and
 * returns once the listener runs. Fixed replies and requests left hanging both go through the
 * `OnGet` that takes a function. The destructor lets hanging handlers go before it stops the
 * server, as the listener can't end while one of them waits.
 */
#include "support/loopback_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <latch>
#include <thread>

namespace mirvo {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr long kCertificateSeconds = 3600;

/// Its certificate is sound in all but that nobody vouches for it.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  X509_NAME* const name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
  // The same name as subject and issuer, and the signature by its own key, make it self-signed.
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kCertificateSeconds);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  // The server's TLS context holds references of its own, so both local owners may let go here.
  return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

struct LoopbackServer::Running {
  std::unique_ptr<httplib::Server> server;
  std::string url;
  std::latch closing{1};
  // Declared last, so destroyed first: it joins while the server and the latch are still there.
  std::jthread listener;
};

LoopbackServer::LoopbackServer(Scheme scheme) : running_(std::make_unique<Running>()) {
  const bool plain = scheme == Scheme::Http;
  running_->server = plain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer();
  httplib::Server& server = *running_->server;
  const int port = server.bind_to_any_port(kHost);
  if (port < 0) throw std::runtime_error("Can't listen on loopback");
  running_->url = fmt::format("{}://{}:{}", plain ? "http" : "https", kHost, port);
  running_->listener = std::jthread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();  // Until then `stop` would be ignored.
}

LoopbackServer::~LoopbackServer() {
  running_->closing.count_down();
  running_->server->stop();
}

void LoopbackServer::OnGet(const std::string& pattern, HttpReply reply) {
  OnGet(pattern, [reply = std::move(reply)](const std::string&) { return reply; });
}

void LoopbackServer::OnGet(const std::string& pattern, std::function<HttpReply(const std::string&)> answer) {
  running_->server->Get(pattern, [answer = std::move(answer)](const auto& request, httplib::Response& response) {
    // The target includes the query, while the pattern was matched against the path alone.
    const HttpReply reply = answer(request.target);
    response.status = reply.status;
    response.set_content(reply.body, "application/octet-stream");
    if (!reply.location.empty()) response.set_header("Location", reply.location);
  });
}

void LoopbackServer::NeverAnswer(const std::string& pattern) {
  OnGet(pattern, [&closing = running_->closing](const std::string&) {
    // Once released, the request gets the default reply, 200 with no body.
    closing.wait();
    return HttpReply{};
  });
}

std::string LoopbackServer::Url(const std::string& path) const { return running_->url + path; }

}  // namespace mirvo
