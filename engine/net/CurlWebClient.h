// HTTP and HTTPS through libcurl: one worker thread drives every transfer, and the main thread
// takes the finished ones in completeFinished(), so a request changes state only there.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/PolledWebClient.h"

namespace jr {

struct CurlWebOptions {
  long connectTimeoutMs = 10000;  // ms to reach the server, TLS handshake included
  long totalTimeoutMs = 15000;    // ms for the whole transfer, redirects included
  std::string caBundlePath;       // PEM file of trusted roots; empty for the system's own
  bool verifyTls = true;          // peer certificate and host name; off only for a test server
  std::size_t maxAnswerBytes = std::size_t{1} << 20;  // a longer answer stops its transfer
};

class CurlWebClient final : public PolledWebClient {
 public:
  CurlWebClient();
  explicit CurlWebClient(CurlWebOptions options);
  /// Stops the worker and aborts every transfer; requests still held elsewhere become
  /// Disposed and never touch this client again.
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders headers = {}) override;
  std::shared_ptr<WebRequest> post(std::string_view url, std::string body,
                                   HttpHeaders headers = {}) override;
  std::shared_ptr<WebRequest> getStatusOnly(std::string_view url,
                                            HttpHeaders headers = {}) override;
  void completeFinished() override;

  /// Requests started and neither done nor disposed yet.
  std::size_t inFlight() const;
  const CurlWebOptions& options() const { return options_; }

  struct Shared;  // what the worker, the client and its requests have in common

 private:
  std::shared_ptr<WebRequest> start(std::string_view url, bool isPost, bool keepsBody,
                                    std::string body, HttpHeaders headers);

  CurlWebOptions options_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace jr
