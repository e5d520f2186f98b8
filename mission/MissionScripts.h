// Registration of the mission world's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerMissionScripts(ScriptRegistry& registry);
}  // namespace jr
