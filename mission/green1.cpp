// green1: a button colour set by two operations: white (off) or green (on).
#include "mission/green1.h"

namespace jr {

void green1::changecolor1() {
  if (UiImage image = object().image()) image->color = Rgba::white();
}

void green1::changecolor2() {
  if (UiImage image = object().image()) image->color = Rgba::green();
}

void green1::describe(ClassTable<green1>& t) {
  t.operation("changecolor1", &green1::changecolor1);
  t.operation("changecolor2", &green1::changecolor2);
}

}  // namespace jr
