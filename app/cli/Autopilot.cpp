// The autopilot's three pilots (road car, helicopter, flying car on its wheels), the route they
// follow, and the recording loop.
//
// Each pilot decides ten times a second from the vehicle's pose and velocity and the next two
// points of the route, and sends only what changed: axes for the road car, the flight buttons'
// messages for the helicopter, the drive buttons' messages and the thumb stick for the flying
// car. The decisions go through the same timeline player as a replay, so a replay presses the
// same inputs on the same frames.
#include "app/cli/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameScripts.h"
#include "app/cli/HeadlessRun.h"
#include "app/cli/InputTimeline.h"
#include "app/cli/MissionProgress.h"
#include "app/cli/OptionParser.h"
#include "core/Core.h"
#include "engine/world/EngineWorld.h"
#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/car_fly.h"

using nlohmann::json;

namespace jr {

namespace {

constexpr int kDecideEvery = 6;         // frames between decisions: ten a second at 60 fps
constexpr double kAfterWinSeconds = 1;  // the recording runs on this long under the win screen

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

/// Radians from the vehicle's nose to `target` about the vertical, positive to the right.
float headingError(Pose pose, Vec3 target) {
  const Vec3 to = flat(target - pose.position());
  return std::atan2(dot(to, flat(pose.right()).normalized()),
                    dot(to, flat(pose.forward()).normalized()));
}

/// Radians the route turns at `via`, going from `from` to `to` (0 straight on).
float turnAt(Vec3 from, Vec3 via, Vec3 to) {
  const Vec3 a = flat(via - from).normalized(), b = flat(to - via).normalized();
  return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f));
}

/// The next point to pass and the one after, from the keeper's count.
struct RouteAhead {
  Vec3 target;
  Vec3 after;
  bool hasAfter = false;
};

class Route {
 public:
  explicit Route(EngineWorld& world) {
    finish_ = world.findByPath("/Finish");
    if (auto* script = finish_ ? finish_.script<MissionFinish>() : nullptr)
      keeper_ = script->keeper.get();
  }
  bool valid() const { return finish_ && keeper_; }
  RouteAhead ahead() const {
    const int n = keeper_->n, count = static_cast<int>(keeper_->cp.size());
    auto point = [&](int i) {
      return i < count ? keeper_->cp[i].pose().position() : finish_.pose().position();
    };
    RouteAhead r;
    r.target = point(n);
    r.hasAfter = n < count;
    if (r.hasAfter) r.after = point(n + 1);
    return r;
  }

 private:
  SceneObject finish_;
  checkpoint* keeper_ = nullptr;
};

/// The events of one decision, each sent only when it changes what was sent before.
class Controls {
 public:
  explicit Controls(json& events) : events_(events) {}
  void at(double time) { time_ = time; }
  void axis(const std::string& name, float value) {
    float& was = axes_[name];  // axes start at rest
    if (was == value) return;
    was = value;
    // In hundredths, as a person would write it; the recording plays the same text back.
    events_.push_back({{"at", time_}, {"axis", {{name, std::round(value * 100.0) / 100.0}}}});
  }
  /// A held button of the vehicle: `press` when it goes down, `release` when it comes up.
  void hold(const std::string& object, const std::string& press, const std::string& release,
            bool held) {
    bool& was = held_[press];
    if (was == held) return;
    was = held;
    events_.push_back(
        {{"at", time_}, {"message", {{"object", object}, {"operation", held ? press : release}}}});
  }
  void pointer(const std::string& object, const char* phase, Vec2 position) {
    events_.push_back({{"at", time_},
                       {"pointer",
                        {{"object", object},
                         {"phase", phase},
                         {"position", {std::round(position.x), std::round(position.y)}}}}});
  }

 private:
  json& events_;
  double time_ = 0;
  std::map<std::string, float> axes_;
  std::map<std::string, bool> held_;
};

class Pilot {
 public:
  virtual ~Pilot() = default;
  virtual void decide(const RouteAhead& route, Controls& controls) = 0;
};

/// Speed to hold this far before a point where the route turns by `turn` radians: the corner
/// speed, plus what braking at `brake` m/s² takes off over the distance.
float speedBefore(float distance, float turn, float cruise, float corner, float brake) {
  const float atCorner = std::clamp(cruise - (cruise - corner) * turn / (kPi / 2), corner, cruise);
  return std::min(cruise, std::sqrt(atCorner * atCorner + 2 * brake * std::max(0.0f, distance)));
}

/// Gets a vehicle going again that has stood still against something for a while: backs off,
/// steering the other way, for a moment.
class Unsticker {
 public:
  /// True while backing off.
  bool backing(float speed, bool pushing, float steer, float& backSteer) {
    if (backFor_ > 0) {
      backFor_ -= 0.1f;
      backSteer = backSteer_;
      return true;
    }
    stuckFor_ = pushing && std::fabs(speed) < 0.7f ? stuckFor_ + 0.1f : 0;
    if (stuckFor_ < 2) return false;
    stuckFor_ = 0;
    backFor_ = 1.5f;
    backSteer_ = steer > 0 ? -1.0f : 1.0f;
    backSteer = backSteer_;
    return true;
  }

 private:
  float stuckFor_ = 0, backFor_ = 0, backSteer_ = 0;
};

float quantize(float value, float step) { return std::round(value / step) * step; }

/// The speeds, in m/s, a wheeled pilot drives at: on a straight, into a right-angle turn, the
/// braking it plans with (m/s²) and the most while its nose points well off the target.
struct SpeedProfile {
  float cruise, corner, braking, offCourse;
};

/// Where a wheeled vehicle stands against the route: its speed along its nose, the speed it
/// wants for the road ahead and the steering that points it at the target.
struct WheelPlan {
  float speed, want, steer;
};

WheelPlan planWheels(const SceneObject& car, const RouteAhead& route, SpeedProfile profile) {
  const Pose pose = car.pose();
  const float error = headingError(pose, route.target);
  const float distance = flat(route.target - pose.position()).length();
  const float turn = route.hasAfter ? turnAt(pose.position(), route.target, route.after) : 0;
  WheelPlan plan;
  plan.speed = dot(car.body().velocity(), pose.forward());
  plan.want = speedBefore(distance - 4, turn, profile.cruise, profile.corner, profile.braking);
  if (std::fabs(error) > 0.5f) plan.want = std::min(plan.want, profile.offCourse);
  plan.steer = std::clamp(quantize(error * 2.5f, 0.1f), -1.0f, 1.0f);
  return plan;
}

class RoadCarPilot : public Pilot {
 public:
  explicit RoadCarPilot(SceneObject car) : car_(car) {}
  void decide(const RouteAhead& route, Controls& controls) override {
    const WheelPlan plan = planWheels(car_, route, {20, 8, 5, 7});
    const float speed = plan.speed, want = plan.want;
    float steer = plan.steer;
    float throttle = speed < want - 1 ? 1.0f : speed > want + 2 ? -1.0f : 0.2f;
    float backSteer = 0;
    if (unstick_.backing(speed, throttle > 0, steer, backSteer)) {
      throttle = -1;
      steer = backSteer;
    }
    controls.axis("Vertical", throttle);
    controls.axis("Horizontal", steer);
  }

 private:
  SceneObject car_;
  Unsticker unstick_;
};

class FlyingCarPilot : public Pilot {
 public:
  FlyingCarPilot(SceneObject car, SceneObject knob) : car_(car), knob_(knob) {}
  void decide(const RouteAhead& route, Controls& controls) override {
    const WheelPlan plan = planWheels(car_, route, {18, 7, 4, 6});
    float steer = plan.steer;
    bool gas = plan.speed < plan.want - 1;
    bool brake = plan.speed > plan.want + 2;
    float backSteer = 0;
    if (unstick_.backing(plan.speed, gas, steer, backSteer)) {
      gas = false;
      brake = true;
      steer = backSteer;
    }
    // The car object is renamed with its mode; its name now is the one a replay finds too.
    const std::string& name = car_.name();
    controls.hold(name, "accel", "deaccel", gas);
    controls.hold(name, "braking", "unbraking", brake);
    stick(steer, controls);
  }

 private:
  void stick(float steer, Controls& controls) {
    auto* joystick = knob_ ? knob_.script<Joystick>() : nullptr;
    if (!joystick) return;
    if (steer == steer_) return;
    const Vec3 centre = joystick->startPos;
    if (!down_) {
      controls.pointer(knob_.name(), "down", {centre.x, centre.y});
      down_ = true;
    }
    controls.pointer(knob_.name(), "drag", {centre.x + steer * joystick->MovementRange, centre.y});
    steer_ = steer;
  }

  SceneObject car_, knob_;
  Unsticker unstick_;
  bool down_ = false;
  float steer_ = 0;
};

class HelicopterPilot : public Pilot {
 public:
  explicit HelicopterPilot(SceneObject heli) : heli_(heli) {}
  void decide(const RouteAhead& route, Controls& controls) override {
    const Pose pose = heli_.pose();
    const PhysicsBody body = heli_.body();
    const Vec3 velocity = body.velocity();
    const std::string& name = heli_.name();

    // Height: a climb or descent rate in proportion to the height still to go.
    const float climbWanted = std::clamp((route.target.y - pose.position().y) * 0.8f, -4.0f, 4.0f);
    controls.hold(name, "upsa", "unupsa", velocity.y < climbWanted - 0.4f);
    controls.hold(name, "downsa", "undownsa", velocity.y > climbWanted + 0.4f);

    // Heading: a yaw rate in proportion to the heading error, kept by the yaw buttons.
    const float error = headingError(pose, route.target);
    const float yawWanted = std::clamp(error * 1.2f, -1.0f, 1.0f);
    const float yaw = body.angularVelocity().y;
    controls.hold(name, "rightsa", "unrightsa", yaw < yawWanted - 0.15f);
    controls.hold(name, "leftsa", "unleftsa", yaw > yawWanted + 0.15f);

    // Speed: forward only once facing the point and up near its height.
    const float speed = dot(flat(velocity), flat(pose.forward()).normalized());
    const float distance = flat(route.target - pose.position()).length();
    const float turn = route.hasAfter ? turnAt(pose.position(), route.target, route.after) : 0;
    float want = speedBefore(distance - 3, turn, 15, 6, 3);
    if (std::fabs(error) > 0.35f) want = std::min(want, 3.0f);
    if (std::fabs(route.target.y - pose.position().y) > 3) want = std::min(want, 4.0f);
    controls.hold(name, "forwardsa", "unforwardsa", speed < want - 0.5f);
    controls.hold(name, "backwardsa", "unbackwardsa", speed > want + 2);
  }

 private:
  SceneObject heli_;
};

/// The pilot for the vehicle the route's keeper follows.
std::unique_ptr<Pilot> pilotFor(EngineWorld& world, SceneObject vehicle) {
  if (vehicle.script<CarControllerV2>()) return std::make_unique<RoadCarPilot>(vehicle);
  if (vehicle.script<HeliController>()) return std::make_unique<HelicopterPilot>(vehicle);
  if (vehicle.script<car_fly>()) {
    SceneObject knob;
    for (SceneObject o : world.findAll("Knob"))
      if (o.script<Joystick>()) knob = o;
    return std::make_unique<FlyingCarPilot>(vehicle, knob);
  }
  return nullptr;
}

}  // namespace

namespace {

OptionParser autopilotParser(RunOptions& options) {
  OptionParser parser(
      "jetroad autopilot --scene N --out TIMELINE [options]",
      "Drives a mission's route headless and writes the inputs as a timeline for run --input.");
  parser
      .value("--scene", "NAME|FILE", "the mission scene: a build list name or a scene file",
             [&options](const std::string& v, std::string&) {
               options.scene = v;
               return true;
             })
      .value("--out", "TIMELINE", "where the timeline goes (written when the mission is won)",
             [&options](const std::string& v, std::string&) {
               options.outFile = v;
               return true;
             })
      .value("--seconds", "S", "the most game time to try (default 300)",
             [&options](const std::string& v, std::string& e) {
               double s = 0;
               if (!readPositive("--seconds", v, s, e)) return false;
               options.seconds = s;
               return true;
             })
      .value("--assets", "DIR", "the assets folder (default: found as for run)",
             [&options](const std::string& v, std::string&) {
               options.assetsDir = v;
               return true;
             });
  return parser;
}

}  // namespace

bool parseAutopilotOptions(const std::vector<std::string>& args, RunOptions& options,
                           std::string& error) {
  options.seconds = 300;
  const OptionParser::Result result = autopilotParser(options).parse(args, error);
  if (result == OptionParser::Result::Failed) return false;
  options.showHelp = result == OptionParser::Result::HelpAsked;
  if (options.showHelp) return true;
  if (options.scene.empty()) return error = "--scene is needed: the mission to drive", false;
  if (options.outFile.empty()) return error = "--out is needed: where the timeline goes", false;
  return true;
}

std::string autopilotHelpText() {
  RunOptions options;
  return autopilotParser(options).help();
}

MissionState replayMission(const RunOptions& options, const InputTimeline& input,
                           std::vector<std::string>& lines, std::string& error) {
  registerGameScripts(ScriptRegistry::global());
  EngineWorld world(headlessWorldOptions(options));
  world.log().setSink({});
  const std::string scene = sceneToStart(world, options.scene, error);
  if (scene.empty()) return {};
  if (!world.startScene(scene)) {
    error = world.lastLoadError();
    return {};
  }
  InputTimeline timeline = input;
  MissionProgress progress(world);
  if (!progress.isMission()) {
    error = scene + ": no mission here (no \"/Finish\" with a checkpoint keeper)";
    return {};
  }
  const long frames = std::lround(options.seconds.value_or(300) * options.fps);
  for (long frame = 0; frame < frames; ++frame) {
    timeline.applyDue(static_cast<double>(frame) / options.fps, world);
    world.runFrame();
    if (progress.update(world.clock().time(), lines).won) break;
  }
  return progress.read();
}

int runAutopilot(const RunOptions& options, std::ostream& out, std::ostream& errors) {
  registerGameScripts(ScriptRegistry::global());
  auto recording = std::make_unique<EngineWorld>(headlessWorldOptions(options));
  EngineWorld& world = *recording;
  world.log().setSink({});
  std::string error;
  const std::string scene = sceneToStart(world, options.scene, error);
  if (scene.empty()) {
    errors << "jetroad autopilot: " << error << "\n";
    return 2;
  }
  if (!world.startScene(scene)) {
    errors << "jetroad autopilot: " << world.lastLoadError() << "\n";
    return 2;
  }
  Route route(world);
  MissionProgress progress(world);
  SceneObject vehicle = world.find("Truck");
  std::unique_ptr<Pilot> pilot =
      route.valid() && vehicle ? pilotFor(world, vehicle) : std::unique_ptr<Pilot>();
  if (!pilot) {
    errors << "jetroad autopilot: " << scene
           << ": no mission here (a \"/Finish\" with a checkpoint keeper and a vehicle \"Truck\" "
              "it knows)\n";
    return 2;
  }

  json events = json::array();
  Controls controls(events);
  const long frames = std::lround(*options.seconds * options.fps);
  long wonAt = -1;
  std::vector<std::string> lines;
  for (long frame = 0; frame < frames; ++frame) {
    const double at = static_cast<double>(frame) / options.fps;
    // From the second decision on: scripts finish their set-up before the first frame.
    if (frame % kDecideEvery == 0 && frame > 0 && wonAt < 0) {
      const size_t before = events.size();
      controls.at(at);
      pilot->decide(route.ahead(), controls);
      if (events.size() > before) {
        InputTimeline now;
        json slice = json::array();
        for (size_t i = before; i < events.size(); ++i) slice.push_back(events[i]);
        if (!now.read({{"events", slice}}, error)) {
          errors << "jetroad autopilot: " << error << "\n";
          return 2;
        }
        now.applyDue(at, world);
      }
    }
    world.runFrame();
    lines.clear();
    const MissionState& state = progress.update(world.clock().time(), lines);
    for (const std::string& line : lines) out << line << "\n";
    if (!state.won && (state.crashed || state.refuel || state.failed)) {
      errors << "jetroad autopilot: " << scene << ": the run failed (" << lines.back() << ")\n";
      return 1;
    }
    if (state.won && wonAt < 0) wonAt = frame;
    if (wonAt >= 0 && frame - wonAt >= std::lround(kAfterWinSeconds * options.fps)) break;
  }
  if (wonAt < 0) {
    const MissionState state = progress.read();
    errors << "jetroad autopilot: " << scene << ": not won within " << *options.seconds
           << " s (checkpoints " << state.reached << "/" << state.total << ")\n";
    return 1;
  }
  recording.reset();  // one world at a time: the game's statics belong to the live one
  std::ofstream file(options.outFile);
  file << "{\"events\": [\n";
  for (size_t i = 0; i < events.size(); ++i)
    file << "  " << events[i].dump() << (i + 1 < events.size() ? ",\n" : "\n");
  file << "]}\n";
  file.close();
  if (!file) {
    errors << "jetroad autopilot: cannot write " << options.outFile << "\n";
    return 2;
  }
  out << scene << ": won; " << events.size() << " events written to " << options.outFile << "\n";

  // The proof: the written timeline, played in a fresh world, wins too.
  InputTimeline written;
  std::vector<std::string> replayed;
  if (!written.readFile(options.outFile, error)) {
    errors << "jetroad autopilot: " << error << "\n";
    return 2;
  }
  const MissionState replay = replayMission(options, written, replayed, error);
  if (!replay.won) {
    errors << "jetroad autopilot: " << scene << ": the written timeline does not win when played"
           << " (checkpoints " << replay.reached << "/" << replay.total << ")\n";
    return 1;
  }
  out << scene << ": the timeline wins when played\n";
  return 0;
}

}  // namespace jr
