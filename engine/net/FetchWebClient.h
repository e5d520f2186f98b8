// HTTP and HTTPS in the browser through emscripten's fetch. The browser runs the transfers
// and calls back between frames; the callbacks only queue what they learnt, and
// completeFinished() hands it to the requests, so a request changes state at a frame boundary
// as it does on the desktop. The page's origin rules (CORS) apply on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/PolledWebClient.h"

namespace jr {

class FetchWebClient final : public PolledWebClient {
 public:
  FetchWebClient(long totalTimeoutMs, std::size_t maxAnswerBytes);
  /// Aborts every transfer; requests still held elsewhere become Disposed.
  ~FetchWebClient() override;
  FetchWebClient(const FetchWebClient&) = delete;
  FetchWebClient& operator=(const FetchWebClient&) = delete;

  std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders headers = {}) override;
  std::shared_ptr<WebRequest> post(std::string_view url, std::string body,
                                   HttpHeaders headers = {}) override;
  void completeFinished() override;

  struct Shared;  // what the client, its requests and the browser's callbacks share

 private:
  std::shared_ptr<WebRequest> start(std::string_view url, bool isPost, std::string body,
                                    HttpHeaders headers);

  std::shared_ptr<Shared> shared_;
};

}  // namespace jr
