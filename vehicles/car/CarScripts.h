// The road car's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
/// Registers CarControllerV2 and DriveButtons.
void registerCarScripts(ScriptRegistry& registry);
}  // namespace jr
