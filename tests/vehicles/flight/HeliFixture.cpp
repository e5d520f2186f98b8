/*
 * Builds a one-helicopter world from JSON and lets a test call the script's moments directly. The
 * scene description is merged from defaults and the test's own settings, then load turns it into a
 * world and keeps a pointer to the controller. The helpers for steps, frames and presses go
 * through that pointer, so load has to succeed before they are used.
 */
#include "tests/vehicles/flight/HeliFixture.h"

namespace jr::test {

Json HeliFixture::sceneJson(const HeliScene& scene) {
  Json fields = {{"torial", true},      {"st1", "/UI/st1"},   {"st2", "/UI/st2"},
                 {"body", "Body"},      {"CuBe", "/UI/CuBe"}, {"ups", "/UI/ups"},
                 {"MaxEngineForce", 1}, {"TiltSpeed", 10},    {"tutor", false}};
  // Test fields win over the defaults: {"TiltSpeed", 5} replaces the 10, and a key not listed
  // above is added.
  for (auto& [key, value] : scene.fields.items()) fields[key] = value;
  Json heli = {{"name", "Heli"},
               {"position", {scene.position.x, scene.position.y, scene.position.z}},
               {"rotation", {scene.rotation.x, scene.rotation.y, scene.rotation.z}},
               {"body", {{"mass", 120}}},
               {"colliders", Json::array({{{"shape", "box"}, {"size", {1.8, 1.5, 3.2}}}})},
               {"scripts", Json::array({{{"class", "HeliController"}, {"fields", fields}}})},
               {"children", Json::array({{{"name", "HeliPivot"}}, {{"name", "Body"}}})}};
  Json ui = {{"name", "UI"},
             {"children", Json::array({{{"name", "st1"}},
                                       {{"name", "st2"}, {"active", false}},
                                       {{"name", "CuBe"}, {"active", false}},
                                       {{"name", "ups"}, {"active", false}},
                                       {{"name", "eng"}},
                                       {{"name", "Upe"}},
                                       {{"name", "Tutorial"}}})}};
  Json objects = Json::array();
  if (scene.withGround)
    objects.push_back({{"name", "Ground"}, {"colliders", {{{"shape", "plane"}}}}});
  if (scene.withMarker) objects.push_back({{"name", "cube2"}});
  objects.push_back(ui);
  objects.push_back(heli);
  return {{"objects", objects}};
}

void HeliFixture::load(const HeliScene& scene) {
  world_ = worldWithScene(sceneJson(scene).dump());
  ASSERT_TRUE(world_);
  heli_ = heliObject().script<HeliController>();
  ASSERT_NE(heli_, nullptr);
  world_->runFrame(0);
}

void HeliFixture::heliPhysicsStep(int count) {
  Clock& clock = world_->clock();
  for (int i = 0; i < count; ++i) {
    // The flag is raised around each call and lowered again, so a later heliFrame does not run as
    // if inside a physics step.
    clock.setInPhysicsStep(true);
    heli_->onPhysicsStep();
    clock.setInPhysicsStep(false);
  }
}

void HeliFixture::heliFrame(float seconds) {
  // The clock has to begin the frame first, so that onFrame runs with this frame's length.
  world_->clock().beginFrame(seconds);
  heli_->onFrame();
}

void HeliFixture::press(const char* operation) {
  const OperationInfo* op = heli_->scriptClass().operation(operation);
  // An unknown name ends the helper here, before the null pointer would be used.
  ASSERT_NE(op, nullptr) << operation;
  op->call(*heli_, {});
}

}  // namespace jr::test
