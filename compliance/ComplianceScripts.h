// Registration of the compliance screens' script classes.
#pragma once

namespace jr {
class ScriptRegistry;
void registerComplianceScripts(ScriptRegistry& registry);
}  // namespace jr
