// Remote command "SetPlatform <platform> [<flag>]": the app platform and the second platform
// flag of the ad settings.
#pragma once

#include "ads/CmdManager.h"

namespace jr {

class SetPlatform : public ICmdExecutor {
 public:
  static inline const CmdManager::CmdKey Token{"SetPlatform"};
  void Execute(AutoAdSettings& settings, const std::string& value) override;
};

}  // namespace jr
