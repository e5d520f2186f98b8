#include "mission/VehicleSwitch.h"

#include "cameras/AircraftCamera.h"
#include "cameras/CameraFollow.h"
#include "vehicles/car/CarControllerV2.h"
#include "vehicles/flight/AeroplaneController.h"
#include "vehicles/flight/CarController.h"
#include "vehicles/flight/HeliController.h"
#include "vehicles/flight/Joystick.h"
#include "vehicles/flight/car_fly.h"

namespace jr {

namespace {

constexpr const char* kFlyModeName = "_FlyCar";  // the flying car's name with its wings out

/// Puts back every touch stick at or below `object`: a stick keeps its deflection when it is
/// hidden, and a parked vehicle must not go on steering.
void centreSticks(SceneObject object) {
  if (auto* stick = object.script<Joystick>()) stick->center();
  for (int i = 0; i < object.childCount(); ++i) centreSticks(object.child(i));
}

}  // namespace

void VehicleSwitch::describe(ClassTable<VehicleSwitch>& t) {
  t.field(JR_MEMBER(vehicles))
      .field(JR_MEMBER(controls))
      .field(JR_MEMBER(names))
      .field(JR_MEMBER(groundCamera))
      .field(JR_MEMBER(aircraftCamera))
      .field(JR_MEMBER(unusedCameras))
      .field(JR_MEMBER(label))
      .field(JR_MEMBER(switchKey))
      .field(JR_MEMBER(driven));
  t.operation("next", &VehicleSwitch::next);
}

bool VehicleSwitch::usable(int index) const {
  return index >= 0 && index < static_cast<int>(vehicles.size()) && vehicles[index];
}

void VehicleSwitch::beforeFirstFrame() {
  const std::string where = "VehicleSwitch on " + object().path() + ": ";
  ConsoleLog& log = world().log();
  if (vehicles.empty()) log.error(where + "no vehicles to drive");
  if (controls.size() != vehicles.size())
    log.error(where + std::to_string(vehicles.size()) + " vehicles but " +
              std::to_string(controls.size()) + " sets of controls");
  if (!groundCamera.script<CameraFollow>()) log.error(where + "groundCamera has no CameraFollow");
  if (!aircraftCamera.script<AircraftCamera>())
    log.error(where + "aircraftCamera has no AircraftCamera");
  if (!vehicles.empty() && !usable(driven)) {
    log.error(where + "driven is " + std::to_string(driven) + ", not a vehicle of the list");
    driven = 0;
  }
  for (SceneObject camera : unusedCameras) camera.setActive(false);
  aimCamera();
  showName();
}

void VehicleSwitch::afterFrame() {
  if (!usable(driven)) return;
  if (!parked_) {
    // The vehicles set up their hints in their first frame (the helicopter finds its hint
    // objects by name, which finds active objects only), so they are parked after it.
    parked_ = true;
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i)
      if (i != driven && usable(i)) setDriven(i, false);
  }
  if (world().input().keyDown(switchKey)) next();
  // A flying car that opens its wings has the aircraft camera from then on, and back.
  if (flies(driven) != cameraInAir_) aimCamera();
}

void VehicleSwitch::next() {
  const int count = static_cast<int>(vehicles.size());
  if (count < 2 || !usable(driven)) return;
  int to = driven;
  do {
    to = (to + 1) % count;
  } while (!usable(to) && to != driven);
  if (to == driven) return;
  setDriven(driven, false);
  driven = to;
  setDriven(driven, true);
  aimCamera();
  showName();
}

void VehicleSwitch::setDriven(int index, bool drives) {
  SceneObject vehicle = vehicles[index];
  // Hidden buttons let go of whatever they held; a stick is put back by hand.
  if (index < static_cast<int>(controls.size()) && controls[index]) {
    if (!drives) centreSticks(controls[index]);
    controls[index].setActive(drives);
  }
  if (auto* car = vehicle.script<CarControllerV2>()) {
    car->canControl = drives;
    // Without control the car keeps its last torques and its engine note: the engine's pull
    // and its sound go with the driver.
    if (!drives) {
      car->motorInput = 0;
      for (SuspensionWheel* wheel :
           {&car->Wheel_FL, &car->Wheel_FR, &car->Wheel_RL, &car->Wheel_RR})
        if (*wheel) wheel->setMotorTorque(0);
    }
    if (SoundEmitter engine = car->engineAudio ? car->engineAudio.sound() : SoundEmitter{})
      drives ? engine->play() : engine->stop();
  }
  if (auto* heli = vehicle.script<HeliController>()) {
    heli->EnableControls = drives;
    if (drives) {
      // The engine starts as at the start of a level: the start marker is raised for two
      // seconds, which spools it up.
      heli->gar = 1;
      heli->tis = 0;
      heli->ar = false;
    }
  }
  if (auto* drive = vehicle.script<CarController>()) drives ? drive->Reset() : drive->Immobilize();
  if (auto* flight = vehicle.script<AeroplaneController>())
    drives ? flight->Reset() : flight->Immobilize();
}

bool VehicleSwitch::flies(int index) const {
  SceneObject vehicle = vehicles[index];
  if (vehicle.script<HeliController>()) return true;
  return vehicle.script<car_fly>() && vehicle.name() == kFlyModeName;
}

void VehicleSwitch::aimCamera() {
  if (!usable(driven)) return;
  const Pose target = vehicles[driven].pose();
  cameraInAir_ = flies(driven);
  auto* ground = groundCamera.script<CameraFollow>();
  auto* air = aircraftCamera.script<AircraftCamera>();
  if (ground) ground->Target = target;
  if (air) air->target = target;
  if (groundCamera) groundCamera.setActive(!cameraInAir_);
  if (aircraftCamera) aircraftCamera.setActive(cameraInAir_);
  if (cameraInAir_ && air) air->placeBehindTarget();
  if (!cameraInAir_ && ground) ground->placeBehindTarget();
}

void VehicleSwitch::showName() {
  if (!label || driven < 0 || driven >= static_cast<int>(names.size())) return;
  label->text = names[driven];
}

}  // namespace jr
