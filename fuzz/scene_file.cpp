// Scene files: any text loads or is refused with an error naming the file, and a refused
// file leaves the running scene as it was. A loaded scene then runs a few frames.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jr::WorldOptions options;
  options.assetsDir = JETROAD_FUZZ_ASSETS_DIR;  // the game's templates, for copies
  jr::EngineWorld* world = &jr::fuzz::sharedWorld(options);
  world->addSceneSource("before", R"({"objects": [{"name": "Kept"}]})");
  world->addSceneSource("fuzz", std::string(jr::fuzz::textOf(data, size)));
  if (!world->startScene("before")) std::abort();
  if (world->startScene("fuzz")) {
    world->runFrames(3);
  } else {
    if (world->lastLoadError().rfind("scene fuzz: ", 0) != 0) std::abort();
    if (!world->find("Kept")) std::abort();
  }
  return 0;
}
