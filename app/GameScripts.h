// The one list of the game's script folders.
#pragma once

namespace jr {
class ScriptRegistry;
/// Registers every game script class; a second call finds them all there and changes nothing.
void registerGameScripts(ScriptRegistry& registry);
}  // namespace jr
