#include "mission/FailScreenSpawner.h"

namespace jr {

namespace {

/// Every script of class T on `object` and below it.
template <class T, class Visit>
void forEachBelow(SceneObject object, const Visit& visit) {
  if (T* script = object.script<T>()) visit(*script);
  for (int i = 0; i < object.childCount(); ++i) forEachBelow<T>(object.child(i), visit);
}

}  // namespace

void FailScreenSpawner::onEnabled() {
  checkpoint* k = keeper.get();
  const bool first = !k || k->n == 0;
  const char* name = first ? "Fail(1)(Clone)" : "Fail(2)(Clone)";
  // One screen per failure: a second warning in the same run adds no second copy.
  if (!world().find(name)) {
    const ObjectTemplate& screen = first ? firstFail : laterFail;
    if (screen)
      fillIn(world().instantiate(screen));
    else
      world().log().warning(std::string("FailScreenSpawner on \"") + object().name() +
                            "\": no template for " + name);
  }
  if (game) game.setActive(false);
  for (SceneObject hidden : hideWithGame)
    if (hidden) hidden.setActive(false);
  pending_ = true;
}

void FailScreenSpawner::fillIn(SceneObject screen) {
  if (!screen) return;
  if (UiText why = screen.findChild("Reason").text()) why->text = reason;
  reason.clear();
  // The copy cannot name the keeper of the scene it lands in; the spawner knows it.
  forEachBelow<CheckpointRestartButton>(
      screen, [this](CheckpointRestartButton& button) { button.keeper = keeper; });
}

void FailScreenSpawner::afterFrame() {
  // Hidden again at the end of the frame, so the next failure shows it anew.
  if (!pending_) return;
  pending_ = false;
  object().setActive(false);
}

void FailScreenSpawner::describe(ClassTable<FailScreenSpawner>& t) {
  t.field(JR_MEMBER(keeper));
  t.field(JR_MEMBER(firstFail));
  t.field(JR_MEMBER(laterFail));
  t.field(JR_MEMBER(game));
  t.field(JR_MEMBER(hideWithGame));
  t.staticField(JR_MEMBER(reason), std::string());
}

void CheckpointRestartButton::ask() {
  // The keeper sits in the play view, which the fail screen hides, so it cannot see a
  // request flag until something shows the view again: it is asked directly.
  if (checkpoint* k = keeper.get())
    k->rest();
  else
    checkpoint::go = true;
}

void CheckpointRestartButton::describe(ClassTable<CheckpointRestartButton>& t) {
  t.field(JR_MEMBER(keeper));
  t.operation("ask", &CheckpointRestartButton::ask);
}

}  // namespace jr
