// Remote command text as the Android side sends it to the ad settings: any bytes leave the
// game running, raise the refresh event exactly once, and fail only by a parse error that
// names its line; the settings stay consistent with the eye panel and the button strip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ads/APKManager.h"
#include "ads/AutoAdSettings.h"
#include "ads/CmdManager.h"
#include "engine/world/EngineWorld.h"
#include "fuzz/FuzzWorld.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "SDK Root", "scripts": [{"class": "GameEntry"}, {"class": "AdComponent"},
                                   {"class": "NativeMsgReceiver"}]},
  {"name": "Settings", "scripts": [{"class": "AutoAdSettings", "fields": {"eyePanel": "/Eye"}}]},
  {"name": "Eye"},
  {"name": "Apk", "scripts": [{"class": "APKManager", "fields": {
    "privacy": "/Privacy", "service": "/Service", "more": "/More", "clean": "/Clean"}}]},
  {"name": "Privacy", "button": {}}, {"name": "Service", "button": {}},
  {"name": "More", "button": {}}, {"name": "Clean", "button": {}}
]})";

struct Game {
  std::unique_ptr<jr::EngineWorld> world;
  int refreshes = 0;

  Game() {
    world = jr::fuzz::quietWorld();
    world->addSceneSource("fuzz", kScene);
    if (!world->startScene("fuzz")) std::abort();
    world->runFrame();
    jr::AutoAdSettings::OnRefresh.add(this, [this] { ++refreshes; });
  }
};

bool shown(jr::EngineWorld& world, const char* path) { return world.findByPath(path).activeSelf(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  jr::EngineWorld& world = *game.world;
  jr::AutoAdSettings* settings = jr::AutoAdSettings::Instance;
  if (!settings) std::abort();
  const std::string text(jr::fuzz::textOf(data, size));

  const int before = game.refreshes;
  try {
    settings->Receiver(text);
  } catch (const jr::CommandParseError& e) {
    if (std::string(e.what()).rfind("command line ", 0) != 0) std::abort();
  }
  if (game.refreshes != before + 1) std::abort();

  // The way the Android side delivers it: never an exception out of the delivery.
  if (!world.deliver({"AutoAdSettings", "Receiver", text})) std::abort();
  if (game.refreshes != before + 2) std::abort();

  if (settings->EyePanelActive() != shown(world, "/Eye")) std::abort();
  // Supported platforms show their mask; the privacy button is part of every one of them.
  switch (settings->platform) {
    case jr::GamePlatform::Hw:
    case jr::GamePlatform::Oppo:
    case jr::GamePlatform::Vivo:
    case jr::GamePlatform::Xm:
      if (!shown(world, "/Privacy")) std::abort();
      if (shown(world, "/Clean") !=
          (settings->platform == jr::GamePlatform::Hw && !settings->isRongYao))
        std::abort();
      break;
    default:
      break;
  }
  world.log().clear();
  return 0;
}
