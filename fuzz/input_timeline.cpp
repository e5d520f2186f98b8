// Input timelines: any text is read or refused; a read timeline is played into a world.
#include <string>

#include "app/cli/InputTimeline.h"
#include "core/JsonText.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  std::string error;
  if (!jr::parseJsonText(jr::fuzz::textOf(data, size), "fuzz", doc, error)) return 0;
  jr::InputTimeline timeline;
  if (!timeline.read(doc, error)) return 0;
  jr::EngineWorld* world = &jr::fuzz::sharedWorld();
  world->addSceneSource("scene", R"({"objects": [{"name": "Root"}]})");
  if (!world->startScene("scene")) return 0;
  timeline.applyDue(1e9, *world);
  world->runFrames(2);
  return 0;
}
