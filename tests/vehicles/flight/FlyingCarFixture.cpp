// The flying car test world: scene text and the helpers that run it.
#include "tests/vehicles/flight/FlyingCarFixture.h"

#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/grounded.h"
#include "vehicles/flight/unaccel.h"
#include "vehicles/flight/wingsanim.h"

namespace jr::test {
namespace {

// Shared by the car and its wheels, so that groundProbe() can leave them all out with one mask.
constexpr int kCarLayer = 8;

Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json wheelJson(const char* name, float x, float z, bool steerable, bool powered, float spring,
               const Json& fields) {
  // The model path goes up from the wheel to the car and down to a sibling, so wheels and models
  // must be children of the same object.
  Json wheelFields = {{"steerable", steerable},
                      {"powered", powered},
                      {"wheelModel", std::string("../Model") + name}};
  // Applied after the defaults, so a field given by the test wins.
  wheelFields.update(fields);
  return {{"name", std::string("Wheel") + name},
          {"layer", kCarLayer},
          {"position", {x, 0.2, z}},
          {"wheel",
           {{"radius", 0.3},
            {"mass", 20},
            {"suspensionDistance", 0.2},
            {"spring", spring},
            {"damper", 4500},
            {"forwardFriction",
             {{"extremumSlip", 0.5},
              {"extremumValue", 1.0},
              {"asymptoteSlip", 1.0},
              {"asymptoteValue", 0.85},
              {"stiffness", 0.2}}},
            {"sidewaysFriction",
             {{"extremumSlip", 0.3},
              {"extremumValue", 1.0},
              {"asymptoteSlip", 0.7},
              {"asymptoteValue", 0.75},
              {"stiffness", 1.0}}}}},
          {"children", {{{"name", "Smoke"}, {"particles", Json::object()}}}},
          {"scripts", {{{"class", "Wheel"}, {"fields", wheelFields}}}}};
}

}  // namespace

// These flags are static and outlive every world, so without this a test would start in the mode
// the last one ended in. load() does not reset them: a test that loads several scenes carries them
// over.
void FlyingCarFixture::SetUp() {
  grounded::groundeds = false;
  Joystick::posit = {};
  unaccel::uncar = unaccel::unfly = false;
  wingsanim::opened = false;
}

void FlyingCarFixture::TearDown() { world_.reset(); }

// Static and free of any world, so a test can also feed the text to a world of its own, for
// instance to see a bad scene rejected.
Json FlyingCarFixture::sceneJson(const FlyingCarScene& scene) {
  Json controller = {{"deffault", 400}, {"accl", 700},      {"deffaultsp", 30},  {"acclsp", 45},
                     {"maxSpeed", 30},  {"minTorque", 100}, {"brakePower", 1500}};
  // The scene's fields replace defaults of the same name: {"maxSpeed", 50} turns 30 into 50 and
  // leaves the rest. The merge is shallow, so a nested object such as "advanced" is taken whole.
  controller.update(scene.controller);
  Json aeroplane = {{"deffault", 8000},   {"accl", 10000}, {"boostvalue", 14000},
                    {"boostspeed", 2000}, {"lift", 20},    {"pitcho", 1}};
  aeroplane.update(scene.aeroplane);
  Json righting = {{"retime", 2}, {"can", true}, {"maxspeed", 3}, {"consta", 2}};
  righting.update(scene.righting);
  Json audio = {{"lowAccelClip", {{"name", "low_accel"}, {"length", 2}}},
                {"lowDecelClip", "low_decel"},
                {"highAccelClip", "high_accel"},
                {"highDecelClip", "high_decel"},
                {"skidClip", "skid"}};
  audio.update(scene.audio);

  Json children = Json::array();
  // The models go in first and in this order, because their positions are set below through the
  // indices 0 to 3.
  for (const char* m : {"FL", "FR", "RL", "RR"})
    children.push_back({{"name", std::string("Model") + m}});
  children.push_back(
      wheelJson("FL", -0.8f, 1.3f, true, scene.frontPowered, scene.spring, scene.wheel));
  children.push_back(
      wheelJson("FR", 0.8f, 1.3f, true, scene.frontPowered, scene.spring, scene.wheel));
  children.push_back(
      wheelJson("RL", -0.8f, -1.3f, false, scene.rearPowered, scene.spring, scene.wheel));
  children.push_back(
      wheelJson("RR", 0.8f, -1.3f, false, scene.rearPowered, scene.spring, scene.wheel));
  // Models sit where their wheels are; the wheels move onto them at start.
  children[0]["position"] = {-0.8, 0.2, 1.3};
  children[1]["position"] = {0.8, 0.2, 1.3};
  children[2]["position"] = {-0.8, 0.2, -1.3};
  children[3]["position"] = {0.8, 0.2, -1.3};

  Json car = {
      {"name", scene.carName},
      {"layer", kCarLayer},
      {"position", vec(scene.carPosition)},
      {"rotation", vec(scene.carRotation)},
      {"body", {{"mass", 1000}, {"useGravity", scene.gravity}}},
      {"colliders", {{{"shape", "box"}, {"size", {1.8, 0.5, 4.0}}, {"center", {0, 0.6, 0}}}}},
      {"children", children},
      {"scripts",
       {{{"class", "CarController"}, {"fields", controller}},
        {{"class", "CarUserControl"}},
        {{"class", "AeroplaneController"}, {"fields", aeroplane}},
        {{"class", "AeroplaneUserControl2Axis"}, {"fields", {{"speed", scene.throttle}}}},
        {{"class", "CarSelfRighting"}, {"fields", righting}},
        {{"class", "CarAudio"}, {"fields", audio}}}}};

  Json objects = Json::array();
  objects.push_back({{"name", "Ground"}, {"colliders", {{{"shape", "plane"}}}}});
  if (scene.withCamera)
    objects.push_back({{"name", "Camera"},
                       {"tag", "MainCamera"},
                       {"position", vec(scene.cameraPosition)},
                       {"camera", Json::object()},
                       {"listener", Json::object()}});
  objects.push_back(car);
  return {{"objects", objects}};
}

// A second call replaces the world, so references taken earlier from drive(), wheel() and the like
// must not be used after it. A failed assertion here returns from load() alone; the calling test
// goes on unless it checks for that.
void FlyingCarFixture::load(const FlyingCarScene& scene) {
  world_ = std::make_unique<EngineWorld>(quietOptions());
  world_->log().setSink({});
  // Matches the 0.02 s that the tests reckon with in their expected values.
  world_->clock().setPhysicsStep(0.02f);
  // Registered before the scene starts, so that wheels naming the template can find it during
  // set-up.
  if (scene.withTrailTemplate) world_->addTemplateSource("SkidTrail", R"({"name": "SkidTrail"})");
  world_->addSceneSource("flycar", sceneJson(scene).dump());
  ASSERT_TRUE(world_->startScene("flycar")) << world_->lastLoadError();
  // The car is a root object, so its path is a slash and the name the scene gave it. The handle is
  // kept because tests rename the car later, and a search by the old name would then fail.
  car_ = world_->findByPath("/" + scene.carName);
  ASSERT_TRUE(car_);
  world_->runFrame(0);
}

void FlyingCarFixture::groundProbe() {
  Pose p = carObject().pose();
  RayQuery ray;
  ray.origin = p.position();
  // Follows the car's own down axis, not the world's. On its roof the car probes towards the sky
  // and counts as off the ground.
  ray.direction = -p.up();
  ray.length = groundRay_;
  // The ray starts at the car itself, so the car's layer is masked out to keep its own colliders
  // from passing for ground.
  ray.layers = ~layerBit(kCarLayer);
  RayHit hit;
  // Written on a miss as well, so the flag drops as soon as the ground is out of reach.
  grounded::groundeds = world_->raycast(ray, hit);
}

void FlyingCarFixture::runFrames(int count) {
  for (int i = 0; i < count; ++i) {
    groundProbe();
    // A frame of 1/50 s is as long as one physics step. The probe runs first, so the scripts see
    // the ground state of the pose at the start of the frame.
    world_->runFrame(1.0f / 50);
  }
}

void FlyingCarFixture::setForwardVelocity(float metresPerSecond) {
  // Replaces the whole velocity, so any fall or sideways drift is lost. A negative value moves the
  // car backwards.
  body().setVelocity(carObject().pose().forward() * metresPerSecond);
}

}  // namespace jr::test
