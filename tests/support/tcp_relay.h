// A relay on loopback between a client and a TCP server, for tests of a client whose server stops answering while it
// keeps the connection:
//
//   TcpRelay relay("127.0.0.1", 5432);
//   ... connect to 127.0.0.1:relay.Port() ...
//   relay.Stall();  // every connection stays open, and nothing passes either way
#pragma once

#include <memory>
#include <string>

namespace mirvo {

class TcpRelay {
 public:
  TcpRelay(const std::string& host, int port);
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;
  ~TcpRelay();

  /// Where clients connect, on 127.0.0.1.
  int Port() const;

  /// From now on nothing passes, on the connections that there are and on those made later, which are still taken.
  void Stall();
  /// Stalls once a client sends bytes that hold `text`, before they pass: the server never hears them.
  void StallAt(std::string text);
  /// Passes again what was held back, and what comes after it.
  void Flow();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace mirvo
