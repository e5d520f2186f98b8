#include "mission/FailScreenSpawner.h"

namespace jr {

void FailScreenSpawner::onEnabled() {
  checkpoint* k = keeper.get();
  const bool first = !k || k->n == 0;
  const char* name = first ? "Fail(1)(Clone)" : "Fail(2)(Clone)";
  // One screen per failure: a second warning in the same run adds no second copy.
  if (!world().find(name)) {
    const ObjectTemplate& screen = first ? firstFail : laterFail;
    if (screen)
      world().instantiate(screen);
    else
      world().log().warning(std::string("FailScreenSpawner on \"") + object().name() +
                            "\": no template for " + name);
  }
  if (game) game.setActive(false);
  pending_ = true;
}

void FailScreenSpawner::afterFrame() {
  // Hidden again at the end of the frame, so the next failure shows it anew.
  if (!pending_) return;
  pending_ = false;
  object().setActive(false);
}

void FailScreenSpawner::describe(ClassTable<FailScreenSpawner>& t) {
  t.field("keeper", &FailScreenSpawner::keeper);
  t.field("firstFail", &FailScreenSpawner::firstFail);
  t.field("laterFail", &FailScreenSpawner::laterFail);
  t.field("game", &FailScreenSpawner::game);
}

void CheckpointRestartButton::ask() { checkpoint::go = true; }

void CheckpointRestartButton::describe(ClassTable<CheckpointRestartButton>& t) {
  t.operation("ask", &CheckpointRestartButton::ask);
}

}  // namespace jr
