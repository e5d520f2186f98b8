// The one list of the game's script folders.
#pragma once

namespace jr {
class ScriptRegistry;
/// Registers every game script class (once; later calls do nothing).
void registerGameScripts(ScriptRegistry& registry);
}  // namespace jr
