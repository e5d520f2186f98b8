// The libcurl web client. Sections: the request as scripts hold it; the state shared with the
// worker; the worker's transfer loop; the client's main-thread side.
//
// Threads: the worker owns every curl handle; the main thread owns every request object. They
// meet only in three queues under one mutex (new transfers, cancelled ids, completions), so
// a request's visible state changes on the main thread, in completeFinished(), and nowhere else.
#include "engine/net/CurlWebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jr {

namespace {

constexpr int kIdlePollMs = 1000;  // the worker's longest sleep; a wake-up cuts it short
constexpr long kMaxRedirects = 5;

std::once_flag curlGlobalInit;

/// What the worker reports for one finished transfer.
struct Completion {
  std::uint64_t id = 0;
  WebResult result = WebResult::InProgress;
  long status = 0;
  std::string text;
  std::string error;
};

/// One transfer as the worker sees it; it owns its curl handles.
struct Transfer {
  std::uint64_t id = 0;
  std::string url;
  bool isPost = false;
  bool keepsBody = true;  // false: the answer's body is not wanted at all
  std::size_t maxAnswerBytes = 0;
  bool answerTooLong = false;  // the transfer was stopped at the limit
  bool headersEnded = false;   // the last answer's header section reached its blank line
  std::string body;
  HttpHeaders headers;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string response;
  char errorText[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

size_t appendResponse(char* data, size_t size, size_t count, void* userData) {
  auto& t = *static_cast<Transfer*>(userData);
  const size_t bytes = size * count;
  // Returning fewer bytes than given stops the transfer: a body nobody reads is not
  // fetched, and one past the limit is never held whole in memory.
  if (!t.keepsBody) return 0;
  if (t.response.size() + bytes > t.maxAnswerBytes) {
    t.answerTooLong = true;
    return 0;
  }
  t.response.append(data, bytes);
  return bytes;
}

/// Watches the header lines: a server that closes the connection inside the header section
/// would otherwise leave a status line that looks like a whole answer.
size_t watchHeaderLine(char* data, size_t size, size_t count, void* userData) {
  auto& t = *static_cast<Transfer*>(userData);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) t.headersEnded = false;  // a new answer (after a redirect)
  if (line == "\r\n" || line == "\n") t.headersEnded = true;
  return size * count;
}

bool holdsLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool sameHeaderName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

/// Why a header cannot go on the wire as given, or empty when it can. A line break in a name
/// or value would end the header early and start another the caller never wrote.
std::string headerProblem(const HttpHeaders& headers) {
  for (const auto& [name, value] : headers) {
    if (name.empty()) return "a request header has an empty name";
    if (holdsLineBreakOrNul(name) || name.find(':') != std::string::npos)
      return "request header name \"" + name + "\" holds a line break or a colon";
    if (holdsLineBreakOrNul(value)) return "request header \"" + name + "\" holds a line break";
  }
  return {};
}

class CurlRequest;

}  // namespace

// --- State shared by the client, its worker and its requests ------------------------------

struct CurlWebClient::Shared {
  // Without a multi handle (libcurl out of memory) there is no worker and every request
  // fails at once as a connection error.
  explicit Shared(CurlWebOptions o) : options(std::move(o)), multi(curl_multi_init()) {}
  ~Shared() {
    if (multi) curl_multi_cleanup(multi);
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  // Any thread: queue work for the worker and wake it.
  void submit(std::unique_ptr<Transfer> transfer);
  void cancel(std::uint64_t id);
  void reportAtOnce(Completion completion);
  void stop();

  // The worker thread.
  void run();
  void begin(std::unique_ptr<Transfer> transfer);
  void abort(std::uint64_t id);
  void collectFinished();

  const CurlWebOptions options;
  CURLM* const multi;

  std::mutex mutex;  // guards the three queues and `stopping`
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<std::uint64_t> cancelled;
  std::vector<Completion> finished;
  std::atomic<bool> anyFinished{false};

  // Main thread only.
  std::uint64_t nextId = 1;
  std::unordered_map<std::uint64_t, std::weak_ptr<CurlRequest>> live;
  std::vector<Completion> completing;

  // Worker only.
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running;
  std::vector<Completion> done;
};

// --- The request as its owner holds it ----------------------------------------------------

namespace {

class CurlRequest final : public WebRequest {
 public:
  CurlRequest(std::string url, std::uint64_t id, std::weak_ptr<CurlWebClient::Shared> client)
      : url_(std::move(url)), id_(id), client_(std::move(client)) {}
  // A request nobody holds any more is given up, so its transfer does not run on unseen.
  ~CurlRequest() override { dispose(); }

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
      client->cancel(id_);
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

  /// The client is going away while this request still runs.
  void abandon() {
    result_ = WebResult::Disposed;
    error_ = "the web client shut down before the request finished";
    client_.reset();
  }

 private:
  std::string url_;
  std::uint64_t id_;
  std::weak_ptr<CurlWebClient::Shared> client_;
  WebResult result_ = WebResult::InProgress;
  long status_ = 0;
  std::string text_;
  std::string error_;
};

}  // namespace

void CurlWebClient::Shared::submit(std::unique_ptr<Transfer> transfer) {
  if (!multi) {
    reportAtOnce({transfer->id,
                  WebResult::ConnectionError,
                  0,
                  {},
                  "libcurl could not start its transfers (out of memory)"});
    return;
  }
  {
    std::lock_guard lock(mutex);
    incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(multi);
}

void CurlWebClient::Shared::cancel(std::uint64_t id) {
  {
    std::lock_guard lock(mutex);
    cancelled.push_back(id);
  }
  if (multi) curl_multi_wakeup(multi);
}

void CurlWebClient::Shared::reportAtOnce(Completion completion) {
  std::lock_guard lock(mutex);
  finished.push_back(std::move(completion));
  anyFinished.store(true, std::memory_order_release);
}

void CurlWebClient::Shared::stop() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  if (multi) curl_multi_wakeup(multi);
}

// --- The worker's transfer loop -----------------------------------------------------------

void CurlWebClient::Shared::run() {
  std::vector<std::unique_ptr<Transfer>> starting;
  std::vector<std::uint64_t> aborting;
  while (true) {
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      starting.swap(incoming);
      aborting.swap(cancelled);
    }
    // Starting first: a transfer cancelled right after it was submitted is in both lists.
    for (auto& transfer : starting) begin(std::move(transfer));
    starting.clear();
    for (std::uint64_t id : aborting) abort(id);
    aborting.clear();

    int active = 0;
    curl_multi_perform(multi, &active);
    collectFinished();
    curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
  }
  for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
  running.clear();
}

void CurlWebClient::Shared::begin(std::unique_ptr<Transfer> transfer) {
  Transfer& t = *transfer;
  t.easy = curl_easy_init();
  if (!t.easy) {
    done.push_back(
        {t.id, WebResult::ConnectionError, 0, {}, "libcurl could not create a transfer"});
    return;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &appendResponse);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &watchHeaderLine);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals cannot reach a worker thread safely
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, options.verifyTls ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, options.verifyTls ? 2L : 0L);
  if (!options.caBundlePath.empty())
    curl_easy_setopt(e, CURLOPT_CAINFO, options.caBundlePath.c_str());
  // A URL, or a redirect, naming file:, ftp: or the like is refused, not followed.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression curl can undo
  if (t.keepsBody)  // an announced length past the limit is refused before any byte comes
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxAnswerBytes));

  if (t.isPost) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
  }
  bool callerSetExpect = false;
  for (const auto& [name, value] : t.headers) {
    callerSetExpect = callerSetExpect || sameHeaderName(name, "Expect");
    // "Name;" is curl's way to send a header with an empty value; "Name:" would drop it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headerList = curl_slist_append(t.headerList, line.c_str());
  }
  // Without this curl waits up to a second for a "100 Continue" before sending a large body.
  if (t.isPost && !callerSetExpect) t.headerList = curl_slist_append(t.headerList, "Expect:");
  if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

  CURLMcode added = curl_multi_add_handle(multi, e);
  if (added != CURLM_OK) {
    done.push_back({t.id, WebResult::ConnectionError, 0, {}, curl_multi_strerror(added)});
    return;
  }
  std::uint64_t id = t.id;
  running.emplace(id, std::move(transfer));
}

void CurlWebClient::Shared::abort(std::uint64_t id) {
  auto it = running.find(id);
  if (it == running.end()) return;  // finished already; its completion is ignored
  curl_multi_remove_handle(multi, it->second->easy);
  running.erase(it);
}

void CurlWebClient::Shared::collectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode code = message->data.result;
    Transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    Completion c;
    c.id = t->id;
    // A status-only request stops its own transfer at the first byte of the body.
    if (code == CURLE_WRITE_ERROR && !t->keepsBody) code = CURLE_OK;
    if (t->answerTooLong || code == CURLE_FILESIZE_EXCEEDED) {
      c.result = WebResult::ConnectionError;
      c.error = "the answer is longer than " + std::to_string(t->maxAnswerBytes) +
                " bytes; the transfer was stopped";
    } else if (code == CURLE_OK && !t->headersEnded) {
      c.result = WebResult::ConnectionError;
      c.error = "the server closed the connection inside the answer's headers";
    } else if (code != CURLE_OK) {
      c.result = WebResult::ConnectionError;
      c.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
    } else {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c.status);
      c.text = std::move(t->response);
      bool success = c.status >= 200 && c.status < 300;
      c.result = success ? WebResult::Success : WebResult::ProtocolError;
      if (!success) c.error = "HTTP " + std::to_string(c.status);
    }
    done.push_back(std::move(c));
    curl_multi_remove_handle(multi, easy);
    running.erase(t->id);
  }
  if (done.empty()) return;
  std::lock_guard lock(mutex);
  for (auto& c : done) finished.push_back(std::move(c));
  anyFinished.store(true, std::memory_order_release);
  done.clear();
}

// --- The client, on the main thread -------------------------------------------------------

CurlWebClient::CurlWebClient() : CurlWebClient(CurlWebOptions{}) {}

CurlWebClient::CurlWebClient(CurlWebOptions options) : options_(std::move(options)) {
  std::call_once(curlGlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  shared_ = std::make_shared<Shared>(options_);
  if (shared_->multi) worker_ = std::thread([shared = shared_.get()] { shared->run(); });
}

CurlWebClient::~CurlWebClient() {
  shared_->stop();
  if (worker_.joinable()) worker_.join();
  std::vector<std::weak_ptr<CurlRequest>> stillRunning;
  stillRunning.reserve(shared_->live.size());
  for (auto& [id, request] : shared_->live) stillRunning.push_back(std::move(request));
  shared_->live.clear();
  for (auto& weak : stillRunning)
    if (auto request = weak.lock()) request->abandon();
}

std::shared_ptr<WebRequest> CurlWebClient::get(std::string_view url, HttpHeaders headers) {
  return start(url, false, true, {}, std::move(headers));
}

std::shared_ptr<WebRequest> CurlWebClient::post(std::string_view url, std::string body,
                                                HttpHeaders headers) {
  return start(url, true, true, std::move(body), std::move(headers));
}

std::shared_ptr<WebRequest> CurlWebClient::getStatusOnly(std::string_view url,
                                                         HttpHeaders headers) {
  return start(url, false, false, {}, std::move(headers));
}

std::shared_ptr<WebRequest> CurlWebClient::start(std::string_view url, bool isPost, bool keepsBody,
                                                 std::string body, HttpHeaders headers) {
  std::uint64_t id = shared_->nextId++;
  auto request = std::make_shared<CurlRequest>(std::string(url), id, shared_);
  shared_->live.emplace(id, request);

  std::string problem = headerProblem(headers);
  if (!problem.empty()) {
    shared_->reportAtOnce({id, WebResult::ConnectionError, 0, {}, problem});
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->url = std::string(url);
  transfer->isPost = isPost;
  transfer->keepsBody = keepsBody;
  transfer->maxAnswerBytes = options_.maxAnswerBytes;
  transfer->body = std::move(body);
  transfer->headers = std::move(headers);
  shared_->submit(std::move(transfer));
  return request;
}

void CurlWebClient::completeFinished() {
  Shared& s = *shared_;
  if (!s.anyFinished.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(s.mutex);
    s.completing.swap(s.finished);
    s.anyFinished.store(false, std::memory_order_relaxed);
  }
  for (Completion& c : s.completing) {
    auto it = s.live.find(c.id);
    if (it == s.live.end()) continue;  // disposed while its completion was on the way
    std::shared_ptr<CurlRequest> request = it->second.lock();
    s.live.erase(it);
    if (request) request->complete(std::move(c));
  }
  s.completing.clear();
}

std::size_t CurlWebClient::inFlight() const { return shared_->live.size(); }

}  // namespace jr
