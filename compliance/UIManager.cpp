// UIManager: the menu's privacy page switch: opening the page hides the play and privacy buttons,
// closing it shows them again.
#include "compliance/UIManager.h"

namespace jr {

void UIManager::YinSi() {
  if (Play) Play.setActive(false);
  if (Privacy) Privacy.setActive(false);
}

void UIManager::TuiChu() {
  if (Play) Play.setActive(true);
  if (Privacy) Privacy.setActive(true);
}

void UIManager::describe(ClassTable<UIManager>& t) {
  t.field(JR_MEMBER(Play));
  t.field(JR_MEMBER(Privacy));
  t.operation("YinSi", &UIManager::YinSi);
  t.operation("TuiChu", &UIManager::TuiChu);
}

}  // namespace jr
