// A private X server for the window tests: Xvfb on a display number it picks itself, with
// DISPLAY pointed at it, for the life of the test process.
#pragma once

#include <sys/types.h>

#include <string>

namespace jr::test {

class XvfbDisplay {
 public:
  /// The process's server, started on first use.
  static XvfbDisplay& shared();
  ~XvfbDisplay();

  bool running() const { return pid_ > 0; }
  /// Why no server runs, for a skipped test.
  const std::string& reason() const { return reason_; }

 private:
  XvfbDisplay();
  pid_t pid_ = -1;
  std::string reason_;
};

}  // namespace jr::test
