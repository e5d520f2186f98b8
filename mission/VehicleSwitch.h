// Keeps which of a scene's vehicles the player drives, for the open map: only that one takes
// input and shows its on-screen controls and hints, the chase cameras follow it, and the
// others stand parked where they were left, engines off. A key and an on-screen button go on
// to the next vehicle.
#pragma once

#include <string>
#include <vector>

#include "core/Core.h"

namespace jr {

class VehicleSwitch : public SceneScript {
 public:
  std::vector<SceneObject> vehicles;       // the vehicles, in the order the switch goes through
  std::vector<SceneObject> controls;       // each vehicle's on-screen controls and hints
  std::vector<std::string> names;          // each vehicle's name as the label shows it
  SceneObject groundCamera;                // CameraFollow: a vehicle on its wheels
  SceneObject aircraftCamera;              // AircraftCamera: the helicopter, a flying car in flight
  std::vector<SceneObject> unusedCameras;  // cameras that come with a vehicle, kept off
  UiText label;                            // shows the name of the vehicle driven; optional
  std::string switchKey = "tab";           // the key that goes on to the next vehicle
  int driven = 0;                          // index in vehicles of the one driven

  /// Drives the next vehicle of the list (after the last, the first).
  void next();

  void beforeFirstFrame();
  void afterFrame();

  static void describe(ClassTable<VehicleSwitch>& t);

 private:
  bool usable(int index) const;
  /// Gives the vehicle its input, controls and engine, or takes them and parks it.
  void setDriven(int index, bool drives);
  /// A helicopter, or a flying car with its wings out: the aircraft camera follows it.
  bool flies(int index) const;
  /// Turns on the camera that suits the driven vehicle and puts it behind that vehicle at
  /// once, so that no frame shows the camera on its way from elsewhere.
  void aimCamera();
  void showName();

  bool parked_ = false;       // the vehicles not driven have been parked once
  bool cameraInAir_ = false;  // the aircraft camera is the one on
};

}  // namespace jr
