// Runs the routines of scripts: the first step at start, later steps when their wait is over
// (next frame, scaled seconds, an operation done, a condition). A routine that throws is
// logged and dropped.
#pragma once

#include <vector>

#include "core/Clock.h"
#include "core/ConsoleLog.h"
#include "core/TimedRoutine.h"

namespace jr {

struct ScriptSlot;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(ConsoleLog& log) : log_(log) {}
  ~RoutineScheduler();

  /// Runs the routine's first step now; an id that stays valid until it ends or is stopped.
  /// `frameSerial` is the number of the frame under way (or of the last one, between frames).
  RoutineId start(ScriptSlot& owner, TimedRoutine routine, const Clock& clock, long frameSerial);
  void stop(RoutineId id);
  void stopAllOf(const ScriptSlot* owner);
  /// Resumes every routine whose wait is over; routines started during the pass wait for the
  /// next one.
  void resumeDue(const Clock& clock, long frameSerial);
  /// Routines that have neither ended nor been stopped.
  int activeCount() const;
  bool isRunning(RoutineId id) const;

 private:
  struct Entry {
    RoutineId id;
    ScriptSlot* owner = nullptr;
    TimedRoutine routine;
    double resumeAt = 0;      // for Seconds
    long suspendedFrame = 0;  // for NextFrame
    bool stopped = false;
    bool running = false;
  };
  /// Steps entry `index` once; false when it ended, failed or was stopped meanwhile.
  bool step(size_t index, const Clock& clock, long frameSerial);
  bool due(Entry& entry, const Clock& clock, long frameSerial);
  void finish(Entry& entry);
  void compact();

  ConsoleLog& log_;
  std::vector<Entry> entries_;
  unsigned long long nextId_ = 1;
};

}  // namespace jr
