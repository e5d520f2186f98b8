// Servers that misbehave below HTTP: an answer cut off, a connection reset mid-answer, a body
// dripping in a byte at a time, a server that accepts and never answers. Each request ends as
// a connection error within its time limit; none hangs.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/net/CurlWebClient.h"

namespace jr {
namespace {

using namespace std::chrono_literals;

/// A TCP server on 127.0.0.1 that treats each connection with `behaviour` after reading the
/// request's first bytes.
class RawServer {
 public:
  using Behaviour = std::function<void(int connection, const std::atomic<bool>& stopping)>;

  explicit RawServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~RawServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/answer"; }

 private:
  void serve() {
    while (!stopping_) {
      int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      char request[1024];
      (void)::recv(connection, request, sizeof request, 0);
      behaviour_(connection, stopping_);
      ::close(connection);
    }
  }

  Behaviour behaviour_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void sendText(int connection, const std::string& text) {
  (void)::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

/// Waits up to `limit` for the request, completing finished transfers as frames would.
bool completeWithin(CurlWebClient& client, WebRequest& request, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    client.completeFinished();
    if (request.isDone()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

TEST(NetworkFaultTest, EveryBrokenAnswerEndsAsAConnectionErrorInTime) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  const struct {
    const char* what;
    RawServer::Behaviour behaviour;
  } cases[] = {
      {"closed before the announced length",
       [&](int c, auto&) { sendText(c, head + "Content-Length: 100\r\n\r\n{\"status\": "); }},
      {"reset mid-answer",
       [&](int c, auto&) {
         sendText(c, head + "Content-Length: 100\r\n\r\n{\"sta");
         linger reset{1, 0};  // closing with a zero linger sends a reset, not a goodbye
         ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
       }},
      {"closed before any header", [](int, auto&) {}},
      {"headers cut off", [](int c, auto&) { sendText(c, "HTTP/1.1 200 OK\r\nContent-Le"); }},
      {"a byte at a time, slower than the time limit",
       [&](int c, const std::atomic<bool>& stopping) {
         sendText(c, head + "Content-Length: 1000\r\n\r\n");
         for (int i = 0; i < 1000 && !stopping; ++i) {
           sendText(c, "x");
           std::this_thread::sleep_for(20ms);
         }
       }},
      {"accepted and never answered",
       [](int, const std::atomic<bool>& stopping) {
         for (int i = 0; i < 300 && !stopping; ++i) std::this_thread::sleep_for(10ms);
       }},
  };
  for (const auto& c : cases) {
    RawServer server(c.behaviour);
    CurlWebOptions options;
    options.totalTimeoutMs = 600;
    CurlWebClient client(options);
    auto request = client.get(server.url());
    ASSERT_TRUE(completeWithin(client, *request, 5s)) << c.what << ": the request hangs";
    EXPECT_EQ(request->result(), WebResult::ConnectionError) << c.what;
    EXPECT_FALSE(request->error().empty()) << c.what;
    EXPECT_EQ(request->text(), "") << c.what << ": a broken answer is never handed on";
  }
}

}  // namespace
}  // namespace jr
