// The main thread's share of web requests: completeFinished() once a frame while 100 requests
// are in flight against a local server that holds its answers back (target: under 20 us), and
// while answers keep arriving.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/CurlWebClient.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
constexpr int kInFlight = 100;

/// A server whose "/held" answers wait until release(); "/quick" answers at once.
class DelayingServer {
 public:
  DelayingServer() : server_(kInFlight + 8) {
    server_.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++waiting_;
      arrived_.notify_all();
      released_.wait_for(lock, 60s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.server().Get("/quick", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    server_.start();
  }
  ~DelayingServer() {
    release();
    server_.stop();
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  /// Waits until `count` held requests have reached a handler.
  bool waitForHeld(int count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, 10s, [&] { return waiting_ >= count; });
  }
  std::string url(const char* path) const { return server_.url(path); }

 private:
  jr::test::LocalHttpServer server_;
  std::mutex mutex_;
  std::condition_variable released_, arrived_;
  int waiting_ = 0;
  bool release_ = false;
};

void BM_FrameWithHeldRequestsInFlight(benchmark::State& state) {
  DelayingServer server;
  jr::CurlWebClient client;
  std::vector<std::shared_ptr<jr::WebRequest>> requests;
  for (int i = 0; i < kInFlight; ++i) requests.push_back(client.get(server.url("/held")));
  if (!server.waitForHeld(kInFlight)) state.SkipWithError("the server never held 100 requests");
  for (auto _ : state) client.completeFinished();
  state.counters["inFlight"] = static_cast<double>(client.inFlight());
  for (auto& r : requests) r->dispose();
}
BENCHMARK(BM_FrameWithHeldRequestsInFlight)->Unit(benchmark::kMicrosecond);

// Answers arrive all the time: each frame completes what finished and tops the 100 back up.
void BM_FrameWhileAnswersArrive(benchmark::State& state) {
  DelayingServer server;
  jr::CurlWebClient client;
  std::vector<std::shared_ptr<jr::WebRequest>> requests;
  for (int i = 0; i < kInFlight; ++i) requests.push_back(client.get(server.url("/quick")));
  std::int64_t completed = 0;
  for (auto _ : state) {
    client.completeFinished();
    state.PauseTiming();
    for (auto& r : requests) {
      if (!r->isDone()) continue;
      ++completed;
      r = client.get(server.url("/quick"));
    }
    std::this_thread::sleep_for(200us);  // a little of the frame's other work
    state.ResumeTiming();
  }
  state.counters["completedPerFrame"] =
      benchmark::Counter(static_cast<double>(completed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWhileAnswersArrive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
