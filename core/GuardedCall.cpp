/*
 * Joins the details of a failed call into one logged error.
 */
#include "core/GuardedCall.h"

namespace jr {

void reportFailedCall(ConsoleLog& log, std::string_view owner, std::string_view moment,
                      std::string_view objectPath, std::string_view what) {
  // With an empty object path the line reads like "Door.onFrame failed: bad index".
  std::string line;
  line.append(owner).append(".").append(moment);
  if (!objectPath.empty()) line.append(" on ").append(objectPath);
  line.append(" failed: ").append(what);
  log.error(line);
}

}  // namespace jr
