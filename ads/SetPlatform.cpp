/*
 * Splits the argument text at spaces and applies the first piece as platform and the second, if
 * present, as flag; with one piece the flag keeps its value, and three or more change nothing but
 * log an error.
 */
#include "ads/SetPlatform.h"

#include "ads/AutoAdSettings.h"

namespace jr {

void SetPlatform::Execute(AutoAdSettings& settings, const std::string& value) {
  const std::vector<std::string> pieces = CmdManager::splitSpaces(value);
  if (pieces.size() >= 3) {
    settings.world().log().error("Invalid Cmd:\n" + Token.ToString() + " " + value);
    return;
  }
  settings.setPlatform(CmdManager::parsePlatform(pieces[0]));
  if (pieces.size() == 2) settings.setIsRongYao(CmdManager::parseBool(pieces[1]));
}

}  // namespace jr
