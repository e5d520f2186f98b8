// A real HTTP server on 127.0.0.1 and a free port, for tests that talk to the network. Add the
// handlers through server(), then start(); the destructor stops it and joins its thread.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace jr::test {

class LocalHttpServer {
 public:
  /// A PEM certificate and its key, for a server that speaks HTTPS.
  struct TlsFiles {
    std::string certificate;
    std::string privateKey;
  };

  explicit LocalHttpServer(int threads = 16) : server_(std::make_unique<httplib::Server>()) {
    configure(threads);
  }
  explicit LocalHttpServer(const TlsFiles& tls, int threads = 16)
      : server_(
            std::make_unique<httplib::SSLServer>(tls.certificate.c_str(), tls.privateKey.c_str())),
        scheme_("https") {
    configure(threads);
  }
  ~LocalHttpServer() { stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return *server_; }

  /// Binds a free port on 127.0.0.1 and serves in a thread; returns once it serves.
  void start() {
    if (!server_->is_valid()) return;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    // The library listens with a backlog of 5; a test that opens a hundred connections at
    // once would see dropped handshakes and seconds of retries. Listening again on the same
    // socket raises the backlog.
    if (listeningSocket_ >= 0) ::listen(listeningSocket_, 1024);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  /// The port, or a value <= 0 when the server could not start.
  int port() const { return port_; }
  std::string origin() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  std::string url(std::string_view path = "/") const { return origin() + std::string(path); }

 private:
  void configure(int threads) {
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // One request per connection, so a client's idle kept-alive connection never holds
    // one of the server's threads while other connections wait.
    server_->set_keep_alive_max_count(1);
    server_->set_socket_options([this](int socket) {
      httplib::default_socket_options(socket);
      listeningSocket_ = socket;
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_ = "http";
  std::thread thread_;
  int port_ = -1;
  int listeningSocket_ = -1;
};

/// A port on 127.0.0.1 with nothing listening: bound once to learn a free number, then closed
/// without ever listening, so a connection to it is refused.
inline int closedLocalPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

}  // namespace jr::test
