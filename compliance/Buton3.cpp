#include "compliance/Buton3.h"

namespace jr {

void Buton3::onFrame() {
  if (!button3) return;
  const bool shown = Play && Play.activeInHierarchy();
  if (button3.activeSelf() != shown) button3.setActive(shown);
}

void Buton3::describe(ClassTable<Buton3>& t) {
  t.field("Play", &Buton3::Play);
  t.field("button3", &Buton3::button3);
}

}  // namespace jr
