// Registration of the flight model's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerFlightScripts(ScriptRegistry& registry);
}  // namespace jr
