// Registration of the game flow's script classes: the game manager, menus and exit window.
#pragma once

namespace jr {
class ScriptRegistry;
void registerFlowScripts(ScriptRegistry& registry);
}  // namespace jr
