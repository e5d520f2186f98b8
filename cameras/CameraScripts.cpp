// Registration of the chase cameras' script classes.
#include "cameras/CameraScripts.h"

#include "cameras/AircraftCamera.h"
#include "cameras/CameraFollow.h"
#include "cameras/CarCam.h"
#include "cameras/CarRerotation.h"
#include "cameras/SideCamera.h"
#include "cameras/cameracar.h"
#include "cameras/findposwatercam.h"
#include "core/ScriptRegistry.h"

namespace jr {

// Each class is registered under a string spelled exactly like its type, lower case included, so
// CarCam and cameracar stay two separate entries. A new camera script needs its own line here and
// its header above.
void registerCameraScripts(ScriptRegistry& registry) {
  registry.add<CameraFollow>("CameraFollow");
  registry.add<CarCam>("CarCam");
  registry.add<cameracar>("cameracar");
  registry.add<SideCamera>("SideCamera");
  registry.add<CarRerotation>("CarRerotation");
  registry.add<findposwatercam>("findposwatercam");
  registry.add<AircraftCamera>("AircraftCamera");
}

}  // namespace jr
