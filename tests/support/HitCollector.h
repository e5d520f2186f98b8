// A local analytics endpoint for tests: a server on 127.0.0.1 that keeps the target of every
// hit it receives, and waits for hits while a world runs frames.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/world/EngineWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace jr::test {

class HitCollector {
 public:
  HitCollector() {
    server_.server().Get("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      targets_.push_back(req.target);
      res.set_content("", "image/gif");
    });
    server_.start();
  }

  bool running() const { return server_.port() > 0; }
  /// "http://127.0.0.1:<port>": the endpoint setting that sends hits here.
  std::string origin() const { return server_.origin(); }

  /// Request targets in arrival order.
  std::vector<std::string> received() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  /// Runs frames until `count` hits have arrived or `limit` has passed; returns what arrived.
  std::vector<std::string> runUntil(EngineWorld& world, size_t count,
                                    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (received().size() < count && std::chrono::steady_clock::now() < giveUp) {
      world.runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return received();
  }

 private:
  LocalHttpServer server_{4};
  std::mutex mutex_;
  std::vector<std::string> targets_;
};

}  // namespace jr::test
