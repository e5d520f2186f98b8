// destroy: removes its object 10 seconds of game time after its first frame.
#include "mission/destroy.h"

namespace jr {

namespace {
constexpr float kLifetime = 10;  // seconds of game time
}  // namespace

void destroy::beforeFirstFrame() { object().destroy(kLifetime); }

void destroy::describe(ClassTable<destroy>&) {}

}  // namespace jr
