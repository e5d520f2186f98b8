// The car test world: scene text and the helpers that run the car's moments alone.
#include "tests/vehicles/car/CarFixture.h"

namespace jr::test {

namespace {

// Builds a scene as JSON, starts a world from it and then drives the car script by hand. sceneJson
// turns a CarScene into text, and load registers that text, starts the scene and keeps a borrowed
// pointer to the car's script. The step, frame and GUI helpers call one script moment each and
// leave the rest of the world still, so values a test has set stay put. All of them use the world
// and script that load stores, so load has to run first.
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// CarSetupTest expects the sideways asymptoteValue of 0.75 and the stiffness of 1.0 written here,
// so change them together.
Json wheelObject(const char* name, float x, float z, int layer) {
  return {{"name", name},
          {"layer", layer},
          {"position", {x, 0.2, z}},
          {"wheel",
           {{"radius", 0.3},
            {"suspensionDistance", 0.2},
            {"spring", 35000},
            {"damper", 4500},
            {"forwardFriction",
             {{"extremumSlip", 0.5},
              {"extremumValue", 1.0},
              {"asymptoteSlip", 1.0},
              {"asymptoteValue", 0.85},
              {"stiffness", 1.0}}},
            {"sidewaysFriction",
             {{"extremumSlip", 0.3},
              {"extremumValue", 1.0},
              {"asymptoteSlip", 0.7},
              {"asymptoteValue", 0.75},
              {"stiffness", 1.0}}}}}};
}

Json image(const char* name, float x, float y) {
  return {{"name", name}, {"position", {x, y, 0}}, {"image", Json::object()}};
}

}  // namespace

Json CarFixture::sceneJson(const CarScene& scene) {
  // These are the defaults a test's own fields are laid over. CarSetupTest expects four gear
  // ratios with 0.6 at index 2, which matches the third pair of the torque curve.
  Json fields = {{"FrontLeftWheelT", "MeshFL"},
                 {"FrontRightWheelT", "MeshFR"},
                 {"RearLeftWheelT", "MeshRL"},
                 {"RearRightWheelT", "MeshRR"},
                 {"COM", "COM"},
                 {"EngineTorqueCurve", {{0, 1.0}, {60, 0.8}, {120, 0.6}, {180, 0.4}}},
                 {"crashClips", {"crash_a", "crash_b"}},
                 {"engineClip", "engine"},
                 {"skidClip", "skid"}};
  Json children = Json::array();
  children.push_back({{"name", "COM"}, {"position", {0, 0.2, 0.1}}});
  // The meshes exist even without wheels, so a wheel-less car lacks only its wheels and body.
  for (const char* m : {"FL", "FR", "RL", "RR"}) {
    children.push_back({{"name", std::string("Mesh") + m}});
  }
  if (scene.withWheels) {
    children.push_back(wheelObject("FL", -0.75f, 1.2f, kWheelLayer));
    children.push_back(wheelObject("FR", 0.75f, 1.2f, kWheelLayer));
    children.push_back(wheelObject("RL", -0.75f, -1.2f, kWheelLayer));
    children.push_back(wheelObject("RR", 0.75f, -1.2f, kWheelLayer));
    fields["Wheel_FL"] = "FL";
    fields["Wheel_FR"] = "FR";
    fields["Wheel_RL"] = "RL";
    fields["Wheel_RR"] = "RR";
  }
  // A part of the car below its floor on the wheels' layer, for the crash filter.
  children.push_back(
      {{"name", "WheelGuard"},
       {"layer", kWheelLayer},
       {"colliders", {{{"shape", "box"}, {"size", {0.2, 0.2, 0.2}}, {"center", {0, 0.6, 0}}}}}});
  for (const Json& extra : scene.carChildren) children.push_back(extra);
  // Runs after the wheel references are filled in, so a test can replace those too, and before the
  // fields are copied into the car object below.
  fields.update(scene.fields);

  Json car = {{"name", "Car"},
              {"layer", kCarColliderLayer},
              {"position", vec(scene.carPosition)},
              {"scale", vec(scene.carScale)},
              {"children", children},
              {"scripts", {{{"class", "CarControllerV2"}, {"fields", fields}}}}};
  // Without wheels the body goes as well, which is why the missing-wheels test also looks for
  // "PhysicsBody".
  if (scene.withWheels) {
    car["body"] = {{"mass", 1000}};
    car["colliders"] = {{{"shape", "box"}, {"size", {1.6, 0.4, 3.6}}, {"center", {0, 0.55, 0}}}};
  }

  Json objects = Json::array();
  objects.push_back(
      {{"name", "Ground"}, {"layer", kRoadLayer}, {"colliders", {{{"shape", "plane"}}}}});
  if (scene.withSceneObjects) {
    objects.push_back({{"name", "GUIS"}, {"position", {0, scene.guisHeight, 0}}});
    objects.push_back({{"name", "cam2"}, {"listener", Json::object()}});
    objects.push_back(
        {{"name", "Canvas"},
         {"children",
          {image("GasPedal", 1100, 100), image("BrakePedal", 950, 100), image("Lefto", 100, 100),
           image("Righto", 250, 100), image("HandBrake", 800, 100)}}});
  }
  objects.push_back(car);
  for (const Json& extra : scene.extraObjects) objects.push_back(extra);
  return {{"objects", objects}};
}

// Each call replaces the world, so a test may load once per case, but references and pointers
// taken from the former world are then dead.
void CarFixture::load(const CarScene& scene) {
  WorldOptions options = quietOptions();
  options.screen = scene.screen;
  world_ = std::make_unique<EngineWorld>(std::move(options));
  world_->log().setSink({});
  // Names, templates and the scene text are all registered before startScene, so the car's set-up
  // can already find them.
  if (scene.namedLayers) {
    world_->physics().setLayerName(kCarColliderLayer, "CarCollider");
    world_->physics().setLayerName(kWheelLayer, "Wheel");
    world_->physics().setLayerName(kRoadLayer, "Road");
  }
  if (scene.withSmokeTemplate) {
    world_->addTemplateSource("WheelSlip",
                              R"({"name": "WheelSlip", "particles": {"emissionRate": 20}})");
  }
  world_->addSceneSource("car", sceneJson(scene).dump());
  ASSERT_TRUE(world_->startScene("car")) << world_->lastLoadError();
  car_ = carObject().script<CarControllerV2>();
  ASSERT_NE(car_, nullptr);
  world_->runFrame(0);
}

// Only the clock's flag is raised around the call. The physics world does not advance, so slip and
// rpm set by a test are still there for the next step.
void CarFixture::carPhysicsStep(int count) {
  Clock& clock = world_->clock();
  for (int i = 0; i < count; ++i) {
    clock.setInPhysicsStep(true);
    car_->onPhysicsStep();
    clock.setInPhysicsStep(false);
  }
}

void CarFixture::carFrame(float seconds) {
  world_->clock().beginFrame(seconds);
  car_->onFrame();
}

// Returns a reference into the world's GUI, not a copy, so read it before the next pass or load.
const std::vector<GuiCommand>& CarFixture::guiPass() {
  ImmediateGui& gui = world_->gui();
  gui.beginPass();
  car_->onGuiPass();
  gui.endPass();
  return gui.lastPass();
}

// Starts from a fresh hit, so each call replaces both slips instead of adding to the last report.
void CarFixture::setSlip(const char* name, float sideways, float forward) {
  WheelGroundHit hit;
  hit.sidewaysSlip = sideways;
  hit.forwardSlip = forward;
  hit.force = 2500;
  ASSERT_TRUE(WheelProbe::setGroundHit(wheel(name), hit));
}

// Replaces the whole velocity, so any sideways or vertical motion is dropped. At 20 the car's
// Speed comes to 60.
void CarFixture::setForwardVelocity(float metresPerSecond) {
  SceneObject object = carObject();
  object.body().setVelocity(object.pose().forward() * metresPerSecond);
}

}  // namespace jr::test
