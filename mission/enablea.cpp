// enablea: switches the siren of its own object: on before the first frame, then by its operations.
#include "mission/enablea.h"

#include "mission/siren.h"

namespace jr {

void enablea::setSiren(bool playing) {
  // An object without a siren script is skipped.
  if (auto* lights = object().script<siren>()) lights->playings = playing;
}

void enablea::on() { setSiren(true); }

void enablea::off() { setSiren(false); }

void enablea::beforeFirstFrame() { on(); }

void enablea::describe(ClassTable<enablea>& t) {
  t.operation("on", &enablea::on);
  t.operation("off", &enablea::off);
}

}  // namespace jr
