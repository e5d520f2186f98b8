/*
 * Parses one boolean argument and applies it to the eye panel through the settings object.
 */
#include "ads/EyePanel.h"

#include "ads/AutoAdSettings.h"

namespace jr {

void EyePanel::Execute(AutoAdSettings& settings, const std::string& value) {
  const std::vector<std::string> pieces = CmdManager::splitSpaces(value);
  // Any space adds a piece, so even "true " is logged as invalid and leaves the panel unchanged.
  if (pieces.size() >= 2) {
    settings.world().log().error("Invalid Cmd:\n" + Token.ToString() + " " + value);
    return;
  }
  settings.setEyePanelActive(CmdManager::parseBool(pieces[0]));
}

}  // namespace jr
