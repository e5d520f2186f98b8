// Out-of-line members of ObjectRecord.
#include "engine/store/ObjectRecord.h"

namespace jr {

// Returns a used record to the state its members have when newly built, leaving the generation as
// it was.
ObjectRecord::ObjectRecord() = default;
ObjectRecord::~ObjectRecord() = default;

void ObjectRecord::clear() {
  // Cleared first, so that liveRecord() gives null to whatever the destructors below may run.
  alive = false;
  inWorld = false;
  destroying = false;
  host = nullptr;
  creationOrder = 0;
  name.clear();
  tag = "Untagged";
  layer = 0;
  activeSelf = true;
  activeInHierarchy = true;
  keepAcrossLoads = false;
  destroyQueued = false;
  sceneId = 0;
  parent = nullptr;
  children.clear();
  // Links are only zeroed and neighbours stay untouched, so the record must already be out of the
  // name, tag and child indexes.
  nameLinks = {};
  tagLinks = {};
  nameEntry = nullptr;
  tagEntry = nullptr;
  siblingLinks = {};
  siblingOrder = 0;
  nextChildOrder = 0;
  inChildIndex = false;
  childrenIndexed = false;
  mediaSlot = -1;
  localPosition = {};
  localRotation = {};
  localScale = Vec3::one();
  poseChangedOutsidePhysics = true;
  // Runs the release function stored in the deleter; an empty pointer calls nothing.
  body.reset();
  colliders.clear();
  wheel.reset();
  sound.reset();
  listener.reset();
  particles.reset();
  light.reset();
  camera.reset();
  drawable.reset();
  animation.reset();
  image.reset();
  text.reset();
  button.reset();
  slider.reset();
  textField.reset();
  rect.reset();
  scroll.reset();
  canvas.reset();
  buttonBindings.clear();
  scripts.clear();
}

}  // namespace jr
