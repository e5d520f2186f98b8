// Registration of the publisher SDK's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerSdkScripts(ScriptRegistry& registry);
}  // namespace jr
