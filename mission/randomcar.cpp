// randomcar: shows one of several objects, picked at random, before the first frame.
#include "mission/randomcar.h"

namespace jr {

void randomcar::beforeFirstFrame() {
  if (car.empty()) return;
  SceneObject picked =
      car[static_cast<size_t>(world().random().range(0, static_cast<int>(car.size())))];
  if (picked) picked.setActive(true);
}

void randomcar::describe(ClassTable<randomcar>& t) { t.field(JR_MEMBER(car)); }

}  // namespace jr
