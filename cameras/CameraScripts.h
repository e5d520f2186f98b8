// Registration of the chase cameras' script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerCameraScripts(ScriptRegistry& registry);
}  // namespace jr
