// HTTP requests: a GET of one URL or a POST of a raw body, run in the background and
// completed on the main thread at a frame boundary. The owner disposes of its request.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AsyncOperation.h"

namespace jr {

enum class WebResult {
  InProgress,
  Success,          // an answer with a 2xx status
  ConnectionError,  // no answer: refused, unreachable, timed out, TLS failure
  ProtocolError,    // an answer with a status outside 2xx
  Disposed,         // its owner gave it up before it finished
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public AsyncOperation {
 public:
  virtual WebResult result() const = 0;
  virtual long status() const = 0;  // HTTP status, 0 without an answer
  virtual const std::string& text() const = 0;
  virtual const std::string& error() const = 0;
  virtual const std::string& url() const = 0;
  /// Gives the request up: a running transfer is aborted, nothing is reported later.
  virtual void dispose() = 0;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual std::shared_ptr<WebRequest> get(std::string_view url, HttpHeaders headers = {}) = 0;
  virtual std::shared_ptr<WebRequest> post(std::string_view url, std::string body,
                                           HttpHeaders headers = {}) = 0;
  /// A GET whose answer nobody reads (an analytics hit): it succeeds on a 2xx status and
  /// keeps no body, so the transfer ends as soon as the answer's headers are in.
  virtual std::shared_ptr<WebRequest> getStatusOnly(std::string_view url,
                                                    HttpHeaders headers = {}) {
    return get(url, std::move(headers));
  }
};

}  // namespace jr
