// A camera rig that starts as a child of the car, detaches itself before the first frame and
// follows the car's position, looking along the direction of travel (the car's nose when slow).
#pragma once

#include "core/Core.h"

namespace jr {

class CarCam : public SceneScript {
 public:
  Pose rootNode;                  // the rig's own object
  Pose carCam;                    // the main camera, taken on creation; not read after
  Pose car;                       // the rig's parent on creation
  PhysicsBody carPhysics;         // the car's body
  float rotationThreshold = 1;    // m/s: below it the car's nose gives the direction
  float cameraStickiness = 10;    // position follow rate, 1/s
  float cameraRotationSpeed = 5;  // how much of the old rotation is kept, 1/s

  void onCreate();
  void beforeFirstFrame();
  void onPhysicsStep();

  static void describe(ClassTable<CarCam>& t);
};

}  // namespace jr
