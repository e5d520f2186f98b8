// The libcurl web client against a real local server: answers, HTTP and network errors,
// timeouts, TLS checks, disposal at every stage, and many requests at once.
#include "engine/net/CurlWebClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "tests/support/LocalHttpServer.h"

namespace jr {
namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::shared_ptr<WebRequest>>;

/// What the server saw of one request.
struct Seen {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string body;
};

// Gives the first match, or "" when the header is absent, so a missing header and an empty one
// look the same. The httplib map ignores case in names.
std::string headerValue(const httplib::Headers& headers, const std::string& name) {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

// The handlers run on the server's threads while the test thread drives the client, so what they
// share is guarded by the mutex or is atomic. Client results appear only when the test calls
// completeFinished(), which the helpers below do in a loop.
class CurlWebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    // The request is recorded before the answer is filled in, so a test that has received the
    // answer can rely on finding it in seenRequests().
    s.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("hello world", "text/plain");
    });
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content(req.body, "application/octet-stream");
    });
    // The digits in the path become both the status and part of the body: /status/404 answers 404
    // with "status 404".
    s.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = std::stoi(req.matches[1]);
      res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    s.Get("/moved",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/item", [this](const httplib::Request& req, httplib::Response& res) {
      served++;
      res.set_content("item " + req.get_param_value("n"), "text/plain");
    });
    // Holds its answer back until the test releases it (or five seconds pass).
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Waiting gives the mutex up, so other handlers and the test can still take it. The
      // predicate also covers a release that came before this request: the answer then goes out at
      // once.
      std::unique_lock lock(mutex);
      slowEntered = true;
      entered.notify_all();
      released.wait_for(lock, 5s, [this] { return slowReleased; });
      res.set_content("late", "text/plain");
    });
    // The length is announced in the header here, so the client can know that n=1001 is too long
    // before reading the body.
    s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    // An endless answer of unannounced length: only the client can stop it.
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'y');
        // The cap keeps a client that fails to stop from streaming for ever. The counter covers
        // all /endless connections of one test together.
        if (streamedBytes > (std::size_t{256} << 20)) return false;  // 256 MiB: give up
        streamedBytes += chunk.size();
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server.start();
    ASSERT_GT(server.port(), 0);
  }

  // Releasing comes first, since a handler still waiting in /slow would otherwise hold up the
  // server's stop for as long as five seconds.
  void TearDown() override {
    releaseSlow();
    server.stop();
  }

  void releaseSlow() {
    {
      // The flag is set under the mutex so that a handler cannot check it, miss the notification
      // and then go to sleep. It is never reset, so later /slow requests are not held back.
      std::lock_guard lock(mutex);
      slowReleased = true;
    }
    released.notify_all();
  }

  void record(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    seen.push_back({req.method, req.path, req.headers, req.body});
  }
  // Returns a copy, so the caller can inspect it without the lock while handlers go on recording.
  std::vector<Seen> seenRequests() {
    std::lock_guard lock(mutex);
    return seen;
  }
  // True means that a /slow request is being handled by the server, so what the test does next
  // meets a transfer that is really under way. False means that none arrived within five seconds.
  bool waitUntilSlowEntered() {
    std::unique_lock lock(mutex);
    return entered.wait_for(lock, 5s, [this] { return slowEntered; });
  }

  /// Completes finished transfers frame by frame until every request is done.
  static bool completeUntilDone(CurlWebClient& client, const Requests& requests,
                                std::chrono::milliseconds limit = 10s) {
    // Finished transfers are completed before the check because isDone() does not change by
    // itself. The result is false once the limit passes, so callers assert on it rather than hang.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      client.completeFinished();
      if (std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); }))
        return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // Runs for the whole span even if nothing happens, giving an unwanted late result the chance to
  // show itself.
  static void completeFor(CurlWebClient& client, std::chrono::milliseconds span) {
    auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      client.completeFinished();
      std::this_thread::sleep_for(1ms);
    }
  }

  // Declared first and so destroyed last, after the members its handlers use. TearDown() must
  // therefore have stopped it before the fixture is destroyed.
  test::LocalHttpServer server;
  std::mutex mutex;
  std::condition_variable entered, released;
  bool slowEntered = false, slowReleased = false;
  std::vector<Seen> seen;
  std::atomic<int> served{0};
  std::atomic<std::size_t> streamedBytes{0};
};

TEST_F(CurlWebClientTest, GetReturnsBodyAndSendsHeaders) {
  CurlWebClient client;
  auto request = client.get(server.url("/hello"), {{"X-Token", "abc 123"}});
  ASSERT_TRUE(completeUntilDone(client, {request}));

  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->text(), "hello world");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->url(), server.url("/hello"));
  auto got = seenRequests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "GET");
  EXPECT_EQ(headerValue(got[0].headers, "X-Token"), "abc 123");
  // A completed request no longer counts as in flight, even though the test still holds it.
  EXPECT_EQ(client.inFlight(), 0u);
}

// The limit is inclusive: 1000 bytes pass and 1001 fail. The endless answer announces no length,
// so it can be caught only by counting the bytes as they arrive.
TEST_F(CurlWebClientTest, AnswersAreKeptUpToTheLimitAndStoppedPastIt) {
  CurlWebOptions options;
  options.maxAnswerBytes = 1000;
  CurlWebClient client(options);
  auto atLimit = client.get(server.url("/sized?n=1000"));
  auto announcedTooLong = client.get(server.url("/sized?n=1001"));
  auto endless = client.get(server.url("/endless"));
  ASSERT_TRUE(completeUntilDone(client, {atLimit, announcedTooLong, endless}));

  EXPECT_EQ(atLimit->result(), WebResult::Success);
  EXPECT_EQ(atLimit->text().size(), 1000u);
  for (auto& request : {announcedTooLong, endless}) {
    EXPECT_EQ(request->result(), WebResult::ConnectionError) << request->url();
    EXPECT_EQ(request->error(), "the answer is longer than 1000 bytes; the transfer was stopped");
    // What had arrived before the stop is dropped, so a caller never sees a truncated answer as
    // text.
    EXPECT_TRUE(request->text().empty());
  }
  // The bound of 64 MiB leaves room for data buffered on the way, yet lies far below the 256 MiB
  // at which the server gives up by itself. Passing it shows that the client ended the transfer.
  EXPECT_LT(streamedBytes.load(), std::size_t{64} << 20) << "the endless answer was cut off early";
}

TEST_F(CurlWebClientTest, StatusOnlyRequestKeepsNoBodyAndStopsReadingIt) {
  CurlWebClient client;
  auto hit = client.getStatusOnly(server.url("/hello"));
  // This body never ends within the limit, so success here means that the status alone settled the
  // result and that cutting the body off was not taken for an error.
  auto endlessHit = client.getStatusOnly(server.url("/endless"));
  auto refused = client.getStatusOnly(server.url("/status/404"));
  ASSERT_TRUE(completeUntilDone(client, {hit, endlessHit, refused}));
  EXPECT_EQ(hit->result(), WebResult::Success);
  EXPECT_EQ(hit->status(), 200);
  EXPECT_EQ(hit->text(), "");
  EXPECT_EQ(endlessHit->result(), WebResult::Success) << endlessHit->error();
  EXPECT_LT(streamedBytes.load(), std::size_t{64} << 20);
  EXPECT_EQ(refused->result(), WebResult::ProtocolError);
  EXPECT_EQ(refused->error(), "HTTP 404");
}

TEST_F(CurlWebClientTest, PostSendsRawBodyByteForByte) {
  std::string small = "{\"name\":\"\xe5\x85\xb3\"}";
  // The explicit length keeps the zero bytes; without it the string would end at the first one and
  // hold just "a".
  std::string withNul("a\0b\0c", 5);
  std::string large(200 * 1024, 'x');  // large enough that curl would ask for a "100 Continue"
  // The letters repeat every 26 bytes, so index 27 holds 'b'. With varied content, most lost or
  // swapped pieces show up in the comparison, which a run of equal bytes would hide.
  for (char& c : large) c = static_cast<char>('a' + (&c - large.data()) % 26);

  for (const std::string& body : {small, withNul, large, std::string()}) {
    SCOPED_TRACE("body of " + std::to_string(body.size()) + " bytes");
    CurlWebClient client;
    auto request = client.post(server.url("/echo"), body, {{"Content-Type", "application/json"}});
    ASSERT_TRUE(completeUntilDone(client, {request}, 5s));
    EXPECT_EQ(request->result(), WebResult::Success);
    EXPECT_EQ(request->text(), body);
    auto got = seenRequests();
    ASSERT_FALSE(got.empty());
    // The record grows with each round of the loop, so the newest entry is the one that belongs to
    // this body.
    EXPECT_EQ(got.back().method, "POST");
    EXPECT_EQ(got.back().body, body);
    EXPECT_EQ(headerValue(got.back().headers, "Content-Type"), "application/json");
  }
}

// Statuses from the 2xx range count as success, and the 4xx and 5xx ones here as protocol errors.
// The body is kept either way, so a caller can still read what the server said about a failure.
TEST_F(CurlWebClientTest, StatusDecidesBetweenSuccessAndProtocolError) {
  struct Case {
    int status;
    WebResult result;
  } cases[] = {
      {200, WebResult::Success},       {201, WebResult::Success},
      {299, WebResult::Success},       {404, WebResult::ProtocolError},
      {500, WebResult::ProtocolError}, {503, WebResult::ProtocolError},
  };
  CurlWebClient client;
  Requests requests;
  for (const Case& c : cases)
    requests.push_back(client.get(server.url("/status/" + std::to_string(c.status))));
  ASSERT_TRUE(completeUntilDone(client, requests));

  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("status " + std::to_string(cases[i].status));
    EXPECT_EQ(requests[i]->result(), cases[i].result);
    EXPECT_EQ(requests[i]->status(), cases[i].status);
    EXPECT_EQ(requests[i]->text(), "status " + std::to_string(cases[i].status));
    if (cases[i].result == WebResult::ProtocolError) {
      EXPECT_EQ(requests[i]->error(), "HTTP " + std::to_string(cases[i].status));
    }
  }
}

TEST_F(CurlWebClientTest, RedirectIsFollowedToItsTarget) {
  CurlWebClient client;
  auto request = client.get(server.url("/moved"));
  ASSERT_TRUE(completeUntilDone(client, {request}));
  EXPECT_EQ(request->result(), WebResult::Success);
  EXPECT_EQ(request->text(), "hello world");
}

TEST_F(CurlWebClientTest, RefusedConnectionIsConnectionErrorWithCurlsMessage) {
  // Nothing listens on this port, so the connection is refused. No answer means status 0, and the
  // port number in the error shows that the message tells which address failed.
  int port = test::closedLocalPort();
  ASSERT_GT(port, 0);
  CurlWebClient client;
  auto request = client.get("http://127.0.0.1:" + std::to_string(port) + "/hello");
  ASSERT_TRUE(completeUntilDone(client, {request}));

  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->text(), "");
  EXPECT_NE(request->error().find(std::to_string(port)), std::string::npos) << request->error();
}

TEST_F(CurlWebClientTest, AnswerSlowerThanTotalTimeoutIsConnectionError) {
  CurlWebOptions options;
  // The server holds its answer for five seconds and the test waits four, so only the client's own
  // limit of 300 ms can end this request in time.
  options.totalTimeoutMs = 300;
  CurlWebClient client(options);
  auto request = client.get(server.url("/slow"));
  ASSERT_TRUE(completeUntilDone(client, {request}, 4s));

  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(request->status(), 0);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

// An unusable address is reported through the request like any network failure: get() still
// returns a request, which ends with an error text and no body.
TEST_F(CurlWebClientTest, UnusableAddressesFailAsConnectionErrors) {
  const char* urls[] = {
      "",                             // no URL at all
      "not a url",                    //
      "file:///etc/hostname",         // only http and https are fetched
      "ftp://127.0.0.1/file",         //
      "http://no-such-host.invalid/"  // a name that never resolves
  };
  CurlWebOptions options;
  // Keeps a slow name lookup for the last address from using up the ten seconds that the helper
  // waits.
  options.totalTimeoutMs = 3000;
  CurlWebClient client(options);
  Requests requests;
  for (const char* url : urls) requests.push_back(client.get(url));
  ASSERT_TRUE(completeUntilDone(client, requests));
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(urls[i]);
    EXPECT_EQ(requests[i]->result(), WebResult::ConnectionError);
    EXPECT_FALSE(requests[i]->error().empty());
    EXPECT_EQ(requests[i]->text(), "");
  }
}

// Sent as it stands, the first value would become two header lines, the second reading "X-Admin:
// yes". A colon in a name would likewise shift the point where the name ends, and an empty name is
// no header at all.
TEST_F(CurlWebClientTest, HeaderWithLineBreakIsRefusedBeforeAnythingIsSent) {
  const HttpHeaders bad[] = {
      {{"X-Name", "Ann\r\nX-Admin: yes"}},
      {{"X-Name", "Ann\nEve"}},
      {{"X-Bad\r\nName", "1"}},
      {{"X-Bad:Name", "1"}},
      {{"", "1"}},
  };
  CurlWebClient client;
  Requests requests;
  for (const HttpHeaders& headers : bad)
    requests.push_back(client.get(server.url("/hello"), headers));
  ASSERT_TRUE(completeUntilDone(client, requests));
  for (auto& request : requests) {
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_NE(request->error().find("header"), std::string::npos) << request->error();
  }
  // The server saw none of the requests, so the refusal comes before sending and not from the
  // server.
  EXPECT_TRUE(seenRequests().empty());
}

TEST_F(CurlWebClientTest, StateChangesOnlyWhenFinishedTransfersAreCompleted) {
  CurlWebClient client;
  auto request = client.get(server.url("/hello"));
  auto deadline = std::chrono::steady_clock::now() + 5s;
  // This loop deliberately leaves out completeFinished(): it waits only for the server to see the
  // request, so the checks below find the request untouched although the answer is there.
  while (seenRequests().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(seenRequests().size(), 1u);
  std::this_thread::sleep_for(200ms);  // the answer has long arrived on the worker

  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::InProgress);
  EXPECT_EQ(request->text(), "");
  ASSERT_TRUE(completeUntilDone(client, {request}));
  EXPECT_EQ(request->text(), "hello world");
}

TEST_F(CurlWebClientTest, DisposingInFlightAbortsAndReportsNothingLater) {
  CurlWebClient client;
  auto request = client.get(server.url("/slow"));
  // Without this wait the request might be disposed before its transfer had started, which is a
  // different case from aborting one.
  ASSERT_TRUE(waitUntilSlowEntered());
  request->dispose();
  // Disposal takes effect at once on the calling thread; no completeFinished() is needed for the
  // state or the in-flight count to change.
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::Disposed);
  EXPECT_EQ(client.inFlight(), 0u);

  releaseSlow();  // the server answers now; the answer must go nowhere
  completeFor(client, 200ms);
  EXPECT_EQ(request->result(), WebResult::Disposed);
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->text(), "");
  request->dispose();  // a second time is harmless
  EXPECT_EQ(request->result(), WebResult::Disposed);
}

// The stage decides the outcome. Before completion, disposal wins and no text is handed over, even
// if the answer has already arrived. After completion it changes nothing, so result and text stay
// readable.
TEST_F(CurlWebClientTest, DisposingIsSafeAtEveryStage) {
  CurlWebClient client;
  // Before the worker has even seen it.
  auto early = client.get(server.url("/hello"));
  early->dispose();
  // After it finished on the worker but before the frame completed it.
  auto unclaimed = client.get(server.url("/hello"));
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (seenRequests().size() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(100ms);
  unclaimed->dispose();
  // After it was completed: the result stays.
  auto finished = client.get(server.url("/hello"));
  ASSERT_TRUE(completeUntilDone(client, {finished}));
  finished->dispose();
  finished->dispose();
  completeFor(client, 100ms);

  EXPECT_EQ(early->result(), WebResult::Disposed);
  EXPECT_EQ(unclaimed->result(), WebResult::Disposed);
  EXPECT_EQ(unclaimed->text(), "");
  EXPECT_EQ(finished->result(), WebResult::Success);
  EXPECT_EQ(finished->text(), "hello world");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(CurlWebClientTest, DroppingTheLastReferenceGivesTheRequestUp) {
  CurlWebClient client;
  auto request = client.get(server.url("/slow"));
  ASSERT_TRUE(waitUntilSlowEntered());
  EXPECT_EQ(client.inFlight(), 1u);
  // Letting go of the only reference works like disposal: the count falls from 1 to 0 at once, and
  // the late answer then finds no request to report to.
  request.reset();
  EXPECT_EQ(client.inFlight(), 0u);
  releaseSlow();
  completeFor(client, 100ms);
}

// Destroying the client settles what is still open as Disposed, with an error text, so nobody
// waits for ever on a request that can no longer finish. A request already completed keeps its
// result.
TEST_F(CurlWebClientTest, RequestsOutliveTheirClientAsDisposed) {
  std::shared_ptr<WebRequest> running, queued, done;
  {
    CurlWebClient client;
    done = client.get(server.url("/hello"));
    ASSERT_TRUE(completeUntilDone(client, {done}));
    running = client.get(server.url("/slow"));
    ASSERT_TRUE(waitUntilSlowEntered());
    queued = client.get(server.url("/hello"));
  }
  EXPECT_EQ(running->result(), WebResult::Disposed);
  EXPECT_EQ(queued->result(), WebResult::Disposed);
  EXPECT_FALSE(running->error().empty());
  EXPECT_EQ(done->result(), WebResult::Success);
  running->dispose();  // the client is gone; this must not reach it
  // Destroying a request must also work without its client, just like the disposal above.
  queued.reset();
  EXPECT_EQ(running->result(), WebResult::Disposed);
}

TEST_F(CurlWebClientTest, TwoHundredRequestsInFlightAllArriveWithTheirOwnAnswers) {
  constexpr int kCount = 200;
  CurlWebClient client;
  Requests requests;
  for (int i = 0; i < kCount; ++i)
    requests.push_back(client.get(server.url("/item?n=" + std::to_string(i))));
  // The count is exact although some answers may already have arrived, because nothing leaves it
  // before completeFinished() is called.
  EXPECT_EQ(client.inFlight(), static_cast<size_t>(kCount));
  ASSERT_TRUE(completeUntilDone(client, requests, 30s));

  for (int i = 0; i < kCount; ++i) {
    // Stops at the first failure, so one broken run does not print up to 200 messages. The number
    // in each body shows that no answer reached the wrong request.
    ASSERT_EQ(requests[i]->result(), WebResult::Success) << i << ": " << requests[i]->error();
    EXPECT_EQ(requests[i]->text(), "item " + std::to_string(i));
  }
  // Exactly one call per request: none was lost and none was sent twice.
  EXPECT_EQ(served.load(), kCount);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(CurlWebClientTest, ClientsAreIndependent) {
  CurlWebClient first, second;
  auto a = first.get(server.url("/hello"));
  auto b = second.get(server.url("/status/500"));
  ASSERT_TRUE(completeUntilDone(first, {a}));
  EXPECT_FALSE(b->isDone());  // only its own client completes it
  ASSERT_TRUE(completeUntilDone(second, {b}));
  EXPECT_EQ(a->result(), WebResult::Success);
  EXPECT_EQ(b->result(), WebResult::ProtocolError);
}

// --- TLS ----------------------------------------------------------------------------------

/// A self-signed certificate for 127.0.0.1, made with the openssl tool; empty without it.
test::LocalHttpServer::TlsFiles selfSignedCertificate() {
  auto dir = std::filesystem::temp_directory_path() / ("jetroad-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  test::LocalHttpServer::TlsFiles files{(dir / "cert.pem").string(), (dir / "key.pem").string()};
  std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout " +
      files.privateKey + " -out " + files.certificate + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return files;
}

TEST(CurlWebClientTlsTest, UntrustedCertificateFailsAndTrustedBundleSucceeds) {
  auto tls = selfSignedCertificate();
  if (tls.certificate.empty()) GTEST_SKIP() << "the openssl tool is not available";
  // Declared before the server and so destroyed after it: the certificate files stay until the
  // server is gone. It also cleans up when an assertion leaves the test early.
  struct RemoveWhenDone {
    std::filesystem::path folder;
    ~RemoveWhenDone() { std::filesystem::remove_all(folder); }
  } cleanup{std::filesystem::path(tls.certificate).parent_path()};
  test::LocalHttpServer server(tls, 4);
  server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  server.start();
  ASSERT_GT(server.port(), 0);

  // The client ends with each call, so the two fetches share no connection or trust settings. If
  // the deadline passes first, the client's end turns the request into Disposed, which fails the
  // checks below.
  auto fetch = [&](CurlWebOptions options) {
    CurlWebClient client(options);
    auto request = client.get(server.url("/hello"));
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
      client.completeFinished();
      std::this_thread::sleep_for(1ms);
    }
    return request;
  };
  auto untrusted = fetch({});
  EXPECT_EQ(untrusted->result(), WebResult::ConnectionError);
  EXPECT_EQ(untrusted->text(), "");
  EXPECT_FALSE(untrusted->error().empty());

  CurlWebOptions trusting;
  // A self-signed certificate is its own issuer, so the same file can serve as the list of trusted
  // authorities. Only this option differs from the failing fetch, so the trust check alone
  // explains the two outcomes.
  trusting.caBundlePath = tls.certificate;
  auto trusted = fetch(trusting);
  EXPECT_EQ(trusted->result(), WebResult::Success) << trusted->error();
  EXPECT_EQ(trusted->text(), "secret");
}

}  // namespace
}  // namespace jr
