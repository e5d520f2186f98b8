// Named operations called after a delay and then at a period of scaled game time (or once).
// They keep running while their object is inactive; they end with their object, or when
// cancelled.
#pragma once

#include <string_view>
#include <vector>

#include "core/ConsoleLog.h"

namespace jr {

struct ScriptSlot;
struct OperationInfo;

class RepeatingCalls {
 public:
  explicit RepeatingCalls(ConsoleLog& log) : log_(log) {}
  /// A period <= 0 calls once.
  void schedule(ScriptSlot& owner, const OperationInfo& operation, double dueAt, double period);
  /// Cancels the owner's calls of one operation, or all of them when the name is empty.
  void cancel(const ScriptSlot* owner, std::string_view operation = {});
  bool pending(const ScriptSlot* owner, std::string_view operation = {}) const;
  /// Calls everything due at `now`, each call at most once per pass.
  void runDue(double now);
  int pendingCount() const;

 private:
  struct Entry {
    ScriptSlot* owner = nullptr;
    const OperationInfo* operation = nullptr;
    double dueAt = 0;
    double period = 0;
    bool cancelled = false;
  };
  static bool matches(const Entry& e, const ScriptSlot* owner, std::string_view operation);

  ConsoleLog& log_;
  std::vector<Entry> entries_;
};

}  // namespace jr
