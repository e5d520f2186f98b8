/*
 * Compares the mission state found in the scene with the one kept from the previous call and turns
 * each difference into a line of text. The constructor looks up the finish and stores a first
 * reading, so whatever is already true by then produces no line. After that, update() reads again,
 * appends lines for what changed and keeps the new reading for the next comparison.
 */
#include "app/cli/MissionProgress.h"

#include <cstdio>

#include "flow/MissionFinish.h"
#include "mission/checkpoint.h"

namespace jr {

std::string progressSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

MissionProgress::MissionProgress(EngineWorld& world) : world_(world) {
  // By path: the finish stays hidden until the last checkpoint is passed.
  finishObject_ = world.findByPath("/Finish");
  finish_ = finishObject_ ? finishObject_.script<MissionFinish>() : nullptr;
  last_ = read();
}

MissionState MissionProgress::read() const {
  MissionState state;
  // Without a finish the state keeps its zero values, and the screens are not looked for either.
  if (!finish_ || !finishObject_) return state;
  if (checkpoint* keeper = finish_->keeper.get()) {
    state.reached = keeper->n;
    state.total = static_cast<int>(keeper->cp.size());
  }
  state.won = finish_->won();
  state.crashed = static_cast<bool>(world_.find("CrashScreen"));
  state.refuel = static_cast<bool>(world_.find("RefuelScreen"));
  state.failed = world_.find("Fail(1)(Clone)") || world_.find("Fail(2)(Clone)");
  return state;
}

const MissionState& MissionProgress::update(double time, std::vector<std::string>& lines) {
  const MissionState now = read();
  const std::string at = " at " + progressSeconds(time);
  if (now.reached != last_.reached)
    lines.push_back("checkpoint " + std::to_string(now.reached) + "/" + std::to_string(now.total) +
                    at);
  auto screen = [&](bool was, bool is, const char* name) {
    if (is && !was) lines.push_back(std::string(name) + " screen" + at);
    if (was && !is) lines.push_back(std::string(name) + " screen closed" + at);
  };
  screen(last_.crashed, now.crashed, "crash");
  screen(last_.refuel, now.refuel, "refuel");
  screen(last_.failed, now.failed, "fail");
  // The condition matches the one screen() has just tested, so lines.back() is the new fail line
  // and the reason is joined to it.
  if (now.failed && !last_.failed) {
    SceneObject fail = world_.find("Fail(1)(Clone)");
    if (!fail) fail = world_.find("Fail(2)(Clone)");
    if (UiText reason = fail.findChild("Reason").text(); reason && !reason->text.empty())
      lines.back() += ": " + reason->text;
  }
  // read() sets won only after its check of finish_, so finish_ can be used here without another
  // test.
  if (now.won && !last_.won) {
    lines.push_back("won" + at);
    if (const checkpoint* keeper = finish_->keeper.get(); keeper && keeper->penalty() > 0)
      lines.back() += " (" + progressSeconds(finish_->timeTaken()) + " with " +
                      progressSeconds(keeper->penalty()) + " of penalties)";
    if (const int stars = finish_->stars(); stars > 0)
      lines.back() += ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
  }
  last_ = now;
  return last_;
}

}  // namespace jr
