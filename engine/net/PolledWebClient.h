// A web client whose transfers run off the main thread and whose completions the world
// hands to the main thread at a frame boundary.
#pragma once

#include "core/WebRequest.h"

namespace jr {

class PolledWebClient : public WebClient {
 public:
  /// Called by the world on the main thread at the start of every frame: requests whose
  /// transfers finished since the last call become done.
  virtual void completeFinished() = 0;
};

}  // namespace jr
