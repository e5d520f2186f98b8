// Registration of the ad orchestration's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerAdScripts(ScriptRegistry& registry);
}  // namespace jr
