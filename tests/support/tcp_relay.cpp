/*
 * Passes bytes between clients and a server on one thread, which alone reads, writes and closes
 * the connections while it runs. The public methods only set flags under the mutex, and wake that
 * thread through an eventfd where it has to act at once. Each round of `Run` copies the flags,
 * sends what was held back, waits in `poll`, passes what came and then takes a new client. While
 * stalled it leaves the connections unread, so unsent bytes wait in the system's buffers.
 */
#include "support/tcp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

/// Writes all of it, and answers whether it went.
bool SendAll(int socket, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // `send` may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer an
    // error here instead of a signal that ends the process.
    const ssize_t written = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

sockaddr_in LoopbackAddress(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // Only dotted numbers will do: `inet_pton` looks up no names, so "localhost" throws.
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) throw std::invalid_argument("Not an address: " + host);
  return address;
}

}  // namespace

struct TcpRelay::Running {
  /// A client's connection and the relay's to the server for it, with what the client sent that is held back.
  struct Pair {
    int client = -1;
    int server = -1;
    std::string held;
  };

  sockaddr_in server{};
  int listener = -1;
  int port = 0;
  // Readable once `Wake` has written to it, which ends a `poll` that has no time limit.
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

  std::mutex mutex;  // Guards the three below.
  bool stalled = false;
  bool stopping = false;
  std::string stallAt;

  std::vector<Pair> pairs;  // The relay's thread alone.
  std::jthread thread;

  // A pair doesn't close its sockets by itself, so whoever drops one must call this, once.
  static void Close(const Pair& pair) {
    close(pair.client);
    close(pair.server);
  }

  // Several calls before the thread reads add up to one wake-up, which is enough, as `Run` then
  // looks at the flags afresh.
  void Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
  }

  // A client whose server can't be reached is accepted and then closed at once.
  void Take() {
    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(upstream, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
      close(upstream);
      close(client);
      return;
    }
    pairs.push_back({.client = client, .server = upstream});
  }

  /// Passes what one side sent to the other; answers false once either side is gone.
  bool Pass(Pair& pair, bool fromClient) {
    char buffer[65536];
    const ssize_t got = recv(fromClient ? pair.client : pair.server, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    std::string bytes(buffer, static_cast<std::size_t>(got));
    if (fromClient) {
      std::lock_guard lock(mutex);
      // The whole read that holds the text is kept back, with the bytes ahead of the text too.
      // Clearing it makes this happen once, so the same text passes after `Flow`.
      if (!stallAt.empty() && bytes.find(stallAt) != std::string::npos) {
        stallAt.clear();
        stalled = true;
      }
      // Also reached when `Stall` came after `Run` had copied the flag for this round.
      if (stalled) {
        pair.held += bytes;
        return true;
      }
    }
    return SendAll(fromClient ? pair.server : pair.client, bytes);
  }

  void Run() {
    for (;;) {
      bool stall = false;
      {
        // The lock covers only the copy, so that a caller of `Stall` or `Flow` never waits for a
        // send or for `poll`.
        std::lock_guard lock(mutex);
        if (stopping) return;
        stall = stalled;
      }
      if (!stall) {
        // Held bytes go before anything new is read, which keeps the client's order. A pair whose
        // server no longer takes them is closed.
        std::erase_if(pairs, [](Pair& pair) {
          if (pair.held.empty() || SendAll(pair.server, std::exchange(pair.held, ""))) return false;
          Close(pair);
          return true;
        });
      }
      // Pair `i` has entries 2 + 2i and 3 + 2i, so pair 1 has 4 and 5. `poll` skips a negative
      // descriptor and leaves its `revents` 0, so these places hold while stalled.
      std::vector<pollfd> waits = {{.fd = wake, .events = POLLIN}, {.fd = listener, .events = POLLIN}};
      for (const Pair& pair : pairs) {
        // While it stalls the relay reads nothing, so that a side that closes is not heard either.
        waits.push_back({.fd = stall ? -1 : pair.client, .events = POLLIN});
        waits.push_back({.fd = stall ? -1 : pair.server, .events = POLLIN});
      }
      poll(waits.data(), waits.size(), -1);
      if (waits[0].revents != 0) {
        // Reading sets the counter back to 0; otherwise each later `poll` would return at once.
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(wake, &count, sizeof count);
      }
      std::vector<Pair> kept;
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        Pair& pair = pairs[i];
        const bool fine =
            (waits[2 + 2 * i].revents == 0 || Pass(pair, true)) && (waits[3 + 2 * i].revents == 0 || Pass(pair, false));
        if (fine) {
          kept.push_back(std::move(pair));
        } else {
          Close(pair);
        }
      }
      pairs = std::move(kept);
      // Only now, so that the waits above stand beside the pairs they were made for.
      if (waits[1].revents != 0) Take();
    }
  }
};

TcpRelay::TcpRelay(const std::string& host, int port) : running_(std::make_unique<Running>()) {
  Running& running = *running_;
  running.server = LoopbackAddress(host, port);
  running.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the system choose, and `getsockname` then writes the chosen port into `address`.
  sockaddr_in address = LoopbackAddress("127.0.0.1", 0);
  socklen_t size = sizeof address;
  if (running.wake < 0 || running.listener < 0 ||
      bind(running.listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(running.listener, SOMAXCONN) != 0 ||
      getsockname(running.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("The relay can't listen on loopback");
  }
  running.port = ntohs(address.sin_port);
  // Started last, because the thread reads the server's address and the listener without a lock.
  running.thread = std::jthread([&running] { running.Run(); });
}

TcpRelay::~TcpRelay() {
  {
    std::lock_guard lock(running_->mutex);
    running_->stopping = true;
  }
  running_->Wake();
  // After the join nobody else uses the pairs or the descriptors, so they can be closed without
  // the lock.
  running_->thread.join();
  for (const Running::Pair& pair : running_->pairs) Running::Close(pair);
  close(running_->listener);
  close(running_->wake);
}

int TcpRelay::Port() const { return running_->port; }

void TcpRelay::Stall() {
  {
    std::lock_guard lock(running_->mutex);
    running_->stalled = true;
  }
  // The `poll` under way still watches the connections, and has to be made anew without them.
  running_->Wake();
}

// Needs no wake-up, as `Pass` looks at the text only when bytes arrive. An empty text calls off
// the stall.
void TcpRelay::StallAt(std::string text) {
  std::lock_guard lock(running_->mutex);
  running_->stallAt = std::move(text);
}

void TcpRelay::Flow() {
  {
    std::lock_guard lock(running_->mutex);
    running_->stalled = false;
  }
  // While stalled, `poll` watches only the eventfd and the listener, so without this the held
  // bytes could stay where they are.
  running_->Wake();
}

}  // namespace mirvo
