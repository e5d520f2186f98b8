// `jetroad autopilot`: drives a mission's vehicle through its route headless with a simple
// closed-loop controller (the vehicle's pose against the next checkpoint gate) and writes what
// it pressed as an input timeline that `jetroad run --input` plays back to the same end.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/cli/MissionProgress.h"
#include "app/cli/RunOptions.h"

namespace jr {

class InputTimeline;

/// Reads the arguments after "autopilot": --scene, --out (the timeline), --seconds (the most
/// game time to try, default 300), --assets. False with `error` on a bad argument.
bool parseAutopilotOptions(const std::vector<std::string>& args, RunOptions& options,
                           std::string& error);
std::string autopilotHelpText();

/// Plays `timeline` on the options' scene headless (as `jetroad run --input` does) until the
/// mission is won or --seconds of game time (default 300) have passed; returns where it ended
/// and adds a progress line per change to `lines`. A scene that does not load or holds no
/// mission gives the zero state with `error` set.
MissionState replayMission(const RunOptions& options, const InputTimeline& timeline,
                           std::vector<std::string>& lines, std::string& error);

/// Flies or drives the scene's mission, printing its progress to `out`. Returns 0 when the
/// mission was won and the written timeline, played back, wins too, 1 when it was not within the
/// time, 2 on bad options or files.
int runAutopilot(const RunOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace jr
