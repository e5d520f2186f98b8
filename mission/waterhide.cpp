// The check interval is a deadline on the game clock, looked at after the frame updates (where
// a routine waiting that long would resume): it costs no allocation however often it restarts.
#include "mission/waterhide.h"

namespace jr {
namespace {

void collect(SceneObject object, std::vector<Drawable>& out) {
  if (!object.activeInHierarchy()) return;
  if (Drawable d = object.drawable()) out.push_back(d);
  for (int i = 0, n = object.childCount(); i < n; ++i) collect(object.child(i), out);
}

}  // namespace

void waterhide::beforeFirstFrame() {
  checkObject = world().findWithTag("MainCamera").pose();
  timeInterval = world().random().range(timeInterval, timeIntervalMax);
  if (childsMode == HideChilds::FIXED_CHILDS_COUNT) collectChilds();
}

void waterhide::collectChilds() {
  childs.clear();
  collect(object(), childs);
  collected_ = true;
}

bool waterhide::CheckDistance() {
  const Pose own = pose();
  if (!checkObject) checkObject = world().findWithTag("MainCamera").pose();
  if (!checkObject) return hide;  // no main camera to measure from: keep the last state
  currentDistance = distance(checkObject.position(), own.position());
  hide = currentDistance > hideOnDistance;
  if (Drawable d = object().drawable(); !hide && d && !d->enabled) d->enabled = true;
  if (hide != lastHideCondition && hideChilds) HideChildrens(!hide);
  lastHideCondition = hide;
  return hide;
}

void waterhide::HideChildrens(bool show) {
  if (!collected_ || childsMode == HideChilds::ALLWAYS_CHECK_CHILDS_COUNT) collectChilds();
  count = static_cast<int>(childs.size());
  for (Drawable& d : childs)
    if (d) d->enabled = show;
}

void waterhide::beforeDraw() {
  // Only a drawn object hears that it is about to be drawn.
  const Drawable own = object().drawable();
  if (!own || !own->enabled) return;
  if (!checkDistance || stopChecking) return;
  startInterval();
  if (CheckDistance()) own->enabled = false;
}

void waterhide::startInterval() {
  checkDistance = false;
  intervalEnds_ = world().clock().time() + timeInterval;
}

void waterhide::afterFrame() {
  if (intervalEnds_ >= 0 && world().clock().time() >= intervalEnds_) endInterval();
}

void waterhide::endInterval() {
  intervalEnds_ = -1;
  checkDistance = true;
  const Drawable own = object().drawable();
  if (own && !own->enabled && !stopChecking) {
    CheckDistance();
    startInterval();
  }
}

void waterhide::StopChecking() {
  stopChecking = true;
  intervalEnds_ = -1;  // as stopping the interval's routine: checkDistance stays as it is
}

void waterhide::RestartChecking() {
  const bool beyond = CheckDistance();
  if (Drawable own = object().drawable()) own->enabled = !beyond;
  stopChecking = false;
  startInterval();
}

void waterhide::describe(ClassTable<waterhide>& t) {
  t.field(JR_MEMBER(hideOnDistance));
  t.field(JR_MEMBER(timeInterval));
  t.field(JR_MEMBER(timeIntervalMax));
  t.field(JR_MEMBER(checkObject));
  t.field(JR_MEMBER(hideChilds));
  t.field(JR_MEMBER(childsMode));
  t.field(JR_MEMBER(checkDistance));
  t.field(JR_MEMBER(stopChecking));
  t.field(JR_MEMBER(lastHideCondition));
  t.field(JR_MEMBER(childs));
  t.field(JR_MEMBER(currentDistance));
  t.field(JR_MEMBER(hide));
  t.field(JR_MEMBER(count));
  t.operation("StopChecking", &waterhide::StopChecking);
  t.operation("RestartChecking", &waterhide::RestartChecking);
}

}  // namespace jr
