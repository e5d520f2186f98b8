// Remote command "EyePanel <flag>": shows or hides the eye panel of the ad settings.
#pragma once

#include "ads/CmdManager.h"

namespace jr {

class EyePanel : public ICmdExecutor {
 public:
  static inline const CmdManager::CmdKey Token{"EyePanel"};
  void Execute(AutoAdSettings& settings, const std::string& value) override;
};

}  // namespace jr
