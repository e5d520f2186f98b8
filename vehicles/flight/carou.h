// A simple stand-alone car that drives or flies from the project's input axes: a push along
// its nose, and turning by setting the angular velocity; in fly mode gravity is cancelled.
#pragma once

#include "core/Core.h"

namespace jr {

class carou : public SceneScript {
 public:
  bool isfly = false;        // fly mode
  float speed = 0;           // force per unit of input, N
  float forward = 0;         // input: axis "yy"
  float right = 0;           // input: axis "xx", rad/s about world up
  PhysicsBody selfrigid;     // its own body, fetched on creation
  float up = 0;              // extra vertical acceleration in fly mode, m/s²
  float upspeed = 0;         // not read
  float yaw = 0;             // input: axis "Vertical", rad/s about world x in fly mode
  float pitch = 0;           // input: minus axis "Horizontal", rad/s about world z in fly mode
  float constant = 0;        // not read
  bool moveforward = false;  // not read

  void onCreate();
  void onFrame();
  void onPhysicsStep();

  static void describe(ClassTable<carou>& t);
};

}  // namespace jr
