// green: an on/off button shown by colour: its image is green when on and white when off.
#include "mission/green.h"

namespace jr {

bool green::sameColor(Rgba a, Rgba b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // A single channel off by 0.001 gives 1e-6, already a different colour.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void green::changecolor() {
  UiImage image = object().image();
  if (!image) return;
  image->color = sameColor(image->color, Rgba::green()) ? Rgba::white() : Rgba::green();
}

void green::describe(ClassTable<green>& t) { t.operation("changecolor", &green::changecolor); }

}  // namespace jr
