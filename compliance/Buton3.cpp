// Buton3: mirrors one button: button3 is active exactly while Play is active in the scene.
#include "compliance/Buton3.h"

namespace jr {

void Buton3::onFrame() {
  if (!button3) return;
  const bool shown = Play && Play.activeInHierarchy();
  if (button3.activeSelf() != shown) button3.setActive(shown);
}

void Buton3::describe(ClassTable<Buton3>& t) {
  t.field(JR_MEMBER(Play));
  t.field(JR_MEMBER(button3));
}

}  // namespace jr
