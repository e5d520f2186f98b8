// The road car's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
/// Registers CarControllerV2.
void registerCarScripts(ScriptRegistry& registry);
}  // namespace jr
