// Registration of the analytics folder's script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerAnalyticsScripts(ScriptRegistry& registry);
}  // namespace jr
