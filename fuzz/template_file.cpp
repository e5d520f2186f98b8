// Template files: any text is copied into the scene or refused with an error, never a crash.
#include <string>

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jr::EngineWorld* world = &jr::fuzz::sharedWorld();
  world->addTemplateSource("Fuzzed", std::string(jr::fuzz::textOf(data, size)));
  world->addSceneSource("scene", R"({"objects": [{"name": "Root"}]})");
  if (!world->startScene("scene")) return 0;
  if (jr::ObjectTemplate source = world->findTemplate("Fuzzed")) {
    world->instantiate(source);
    world->instantiate(source);
    world->runFrames(2);
  }
  return 0;
}
