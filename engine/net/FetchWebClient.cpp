// The browser's web client. Each transfer is one emscripten_fetch; its callbacks run on the
// main thread between frames and only move the answer into the shared completion list.
#include "engine/net/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jr {

namespace {

struct Completion {
  std::uint64_t id = 0;
  WebResult result = WebResult::InProgress;
  long status = 0;
  std::string text;
  std::string error;
};

class FetchRequest;

/// A transfer's own data, which the browser holds on to until it calls back: the header list
/// and body must outlive the call that started it.
struct Transfer {
  std::uint64_t id = 0;
  std::weak_ptr<FetchWebClient::Shared> client;
  std::string body;
  std::vector<std::string> headerText;
  std::vector<const char*> headerList;
  emscripten_fetch_t* fetch = nullptr;
};

}  // namespace

struct FetchWebClient::Shared {
  long totalTimeoutMs = 0;
  std::size_t maxAnswerBytes = 0;
  std::uint64_t nextId = 1;
  std::unordered_map<std::uint64_t, std::weak_ptr<FetchRequest>> live;
  std::unordered_map<std::uint64_t, Transfer*> running;
  std::vector<Completion> finished;

  void abort(std::uint64_t id) {
    auto it = running.find(id);
    if (it == running.end()) return;
    Transfer* t = it->second;
    running.erase(it);
    // Closing a fetch that is still running aborts it; the browser then calls back no more.
    emscripten_fetch_close(t->fetch);
    delete t;
  }
};

namespace {

class FetchRequest final : public WebRequest {
 public:
  FetchRequest(std::string url, std::uint64_t id, std::weak_ptr<FetchWebClient::Shared> client)
      : url_(std::move(url)), id_(id), client_(std::move(client)) {}
  ~FetchRequest() override { dispose(); }

  bool isDone() const override { return result_ != WebResult::InProgress; }
  WebResult result() const override { return result_; }
  long status() const override { return status_; }
  const std::string& text() const override { return text_; }
  const std::string& error() const override { return error_; }
  const std::string& url() const override { return url_; }

  void dispose() override {
    if (result_ != WebResult::InProgress) return;
    result_ = WebResult::Disposed;
    if (auto client = client_.lock()) {
      client->live.erase(id_);
      client->abort(id_);
    }
    client_.reset();
  }

  void complete(Completion&& completion) {
    result_ = completion.result;
    status_ = completion.status;
    text_ = std::move(completion.text);
    error_ = std::move(completion.error);
    client_.reset();
  }

  void abandon() {
    result_ = WebResult::Disposed;
    error_ = "the web client shut down before the request finished";
    client_.reset();
  }

 private:
  std::string url_;
  std::uint64_t id_;
  std::weak_ptr<FetchWebClient::Shared> client_;
  WebResult result_ = WebResult::InProgress;
  long status_ = 0;
  std::string text_;
  std::string error_;
};

/// Both callbacks: the browser answered (any status) or the transfer failed without one.
void finish(emscripten_fetch_t* fetch, bool answered) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  auto client = t->client.lock();
  if (!client || !client->running.erase(t->id)) {
    emscripten_fetch_close(fetch);
    delete t;
    return;
  }
  Completion c;
  c.id = t->id;
  const long status = fetch->status;
  // A fetch the browser refused (no network, CORS, timeout) reports status 0.
  if (!answered && status == 0) {
    c.result = WebResult::ConnectionError;
    c.error = std::string("no answer: ") + (fetch->statusText[0]
                                                ? fetch->statusText
                                                : "the "
                                                  "browser refused or lost the connection");
  } else if (static_cast<std::size_t>(fetch->numBytes) > client->maxAnswerBytes) {
    c.result = WebResult::ConnectionError;
    c.error = "the answer is longer than " + std::to_string(client->maxAnswerBytes) + " bytes";
  } else {
    c.status = status;
    c.text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    const bool success = status >= 200 && status < 300;
    c.result = success ? WebResult::Success : WebResult::ProtocolError;
    if (!success) c.error = "HTTP " + std::to_string(status);
  }
  client->finished.push_back(std::move(c));
  emscripten_fetch_close(fetch);
  delete t;
}

void onAnswer(emscripten_fetch_t* fetch) { finish(fetch, true); }
void onFailure(emscripten_fetch_t* fetch) { finish(fetch, false); }

}  // namespace

FetchWebClient::FetchWebClient(long totalTimeoutMs, std::size_t maxAnswerBytes)
    : shared_(std::make_shared<Shared>()) {
  shared_->totalTimeoutMs = totalTimeoutMs;
  shared_->maxAnswerBytes = maxAnswerBytes;
}

FetchWebClient::~FetchWebClient() {
  std::vector<std::uint64_t> running;
  for (auto& [id, transfer] : shared_->running) running.push_back(id);
  for (std::uint64_t id : running) shared_->abort(id);
  auto live = std::move(shared_->live);
  for (auto& [id, weak] : live)
    if (auto request = weak.lock()) request->abandon();
}

std::shared_ptr<WebRequest> FetchWebClient::get(std::string_view url, HttpHeaders headers) {
  return start(url, false, {}, std::move(headers));
}

std::shared_ptr<WebRequest> FetchWebClient::post(std::string_view url, std::string body,
                                                 HttpHeaders headers) {
  return start(url, true, std::move(body), std::move(headers));
}

std::shared_ptr<WebRequest> FetchWebClient::start(std::string_view url, bool isPost,
                                                  std::string body, HttpHeaders headers) {
  const std::uint64_t id = shared_->nextId++;
  auto request = std::make_shared<FetchRequest>(std::string(url), id, shared_);
  shared_->live.emplace(id, request);

  auto* t = new Transfer;
  t->id = id;
  t->client = shared_;
  t->body = std::move(body);
  for (auto& [name, value] : headers) {
    t->headerText.push_back(std::move(name));
    t->headerText.push_back(std::move(value));
  }
  for (const std::string& text : t->headerText) t->headerList.push_back(text.c_str());
  t->headerList.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, isPost ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(shared_->totalTimeoutMs);
  attr.requestHeaders = t->headerList.data();
  if (isPost) {
    attr.requestData = t->body.data();
    attr.requestDataSize = t->body.size();
  }
  attr.userData = t;
  attr.onsuccess = onAnswer;
  attr.onerror = onFailure;
  shared_->running.emplace(id, t);
  const std::string target(url);
  t->fetch = emscripten_fetch(&attr, target.c_str());
  return request;
}

void FetchWebClient::completeFinished() {
  if (shared_->finished.empty()) return;
  auto finished = std::move(shared_->finished);
  shared_->finished.clear();
  for (auto& c : finished) {
    auto it = shared_->live.find(c.id);
    if (it == shared_->live.end()) continue;
    auto request = it->second.lock();
    shared_->live.erase(it);
    if (request) request->complete(std::move(c));
  }
}

}  // namespace jr
