// awakeposition: places its object, on creation, at one of several start poses picked at random.
#include "mission/awakeposition.h"

namespace jr {

void awakeposition::onCreate() {
  if (positi.empty()) {
    world().log().warning("awakeposition on " + object().path() +
                          ": no start poses in positi; the object stays where it is");
    return;
  }
  // The upper bound is exclusive: three poses give index 0, 1 or 2.
  Pose start =
      positi[static_cast<size_t>(world().random().range(0, static_cast<int>(positi.size())))];
  if (!start) return;
  pose().setPosition(start.position());
  pose().setRotation(start.rotation());
}

void awakeposition::describe(ClassTable<awakeposition>& t) { t.field(JR_MEMBER(positi)); }

}  // namespace jr
