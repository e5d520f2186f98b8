// rotcopy: keeps its object turned as a camera (the same as copyrotation, under the name scenes use
// for camera-facing objects).
#include "mission/rotcopy.h"

namespace jr {

void rotcopy::onFrame() {
  if (cam) pose().setRotation(cam.rotation());
}

void rotcopy::describe(ClassTable<rotcopy>& t) { t.field(JR_MEMBER(cam)); }

}  // namespace jr
