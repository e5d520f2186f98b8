// How far a mission run has come, read through the world each frame: the checkpoint keeper's
// count, the win, and the crash, refuel and fail screens. `jetroad run --progress` and the
// autopilot print a line for each change.
#pragma once

#include <string>
#include <vector>

#include "core/Core.h"
#include "engine/world/EngineWorld.h"

namespace jr {

class MissionFinish;
class checkpoint;

struct MissionState {
  int reached = 0;       // checkpoints passed
  int total = 0;         // checkpoints of the route
  bool won = false;      // the finish was crossed with every checkpoint passed
  bool crashed = false;  // the crash screen shows (water)
  bool refuel = false;   // the refuel screen shows (empty tank)
  bool failed = false;   // a fail screen shows (too far, time out)
  bool operator==(const MissionState&) const = default;
};

class MissionProgress {
 public:
  /// Finds the scene's finish ("/Finish") and through it the checkpoint keeper. A scene without
  /// them is no mission: isMission() is false and read() stays at its zero state.
  explicit MissionProgress(EngineWorld& world);

  bool isMission() const { return finish_ != nullptr; }
  MissionState read() const;
  /// The state now and one line per change since the last call ("checkpoint 2/5 at 14.2 s");
  /// `time` is the game time the lines name.
  const MissionState& update(double time, std::vector<std::string>& lines);

 private:
  EngineWorld& world_;
  MissionFinish* finish_ = nullptr;
  SceneObject finishObject_;
  MissionState last_;
};

/// Seconds as the progress lines print them: "14.2 s".
std::string progressSeconds(double seconds);

}  // namespace jr
