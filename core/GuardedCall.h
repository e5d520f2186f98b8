// The one guard around a call into game code (a script's moment, operation, contact or pointer
// handler, a routine, a repeating call, a button listener, an operation a script calls by name):
// whatever it throws stops here and becomes one error line,
// "<owner>.<moment> on <object path> failed: <what>", and the frame goes on. The line is only
// put together when something was thrown.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/ConsoleLog.h"
#include "core/SceneScript.h"
#include "core/ScriptRegistry.h"

namespace jr {

/// Writes the error line of a failed call.
void reportFailedCall(ConsoleLog& log, std::string_view owner, std::string_view moment,
                      std::string_view objectPath, std::string_view what);

/// Runs `call`, a call into code of the named owner; false when it threw.
template <class Call, class Describe>
bool guardedCallOf(ConsoleLog& log, Describe&& describe, Call&& call) {
  const char* what = nullptr;
  std::string message;
  try {
    call();
    return true;
  } catch (const std::exception& ex) {
    message = ex.what();
  } catch (...) {
    what = "unknown exception";
  }
  describe([&](std::string_view owner, std::string_view moment, std::string_view path) {
    reportFailedCall(log, owner, moment, path, what ? std::string_view(what) : message);
  });
  return false;
}

/// Runs `call`, a call into `script` at `moment`; false when it threw.
template <class Call>
bool guardedCall(ConsoleLog& log, const SceneScript& script, std::string_view moment, Call&& call) {
  return guardedCallOf(
      log, [&](auto report) { report(script.scriptClass().name, moment, script.object().path()); },
      call);
}

}  // namespace jr
