// Registration of the analytics folder's script classes.
#include "analytics/AnalyticsScripts.h"

#include "analytics/AnalyticsClient.h"
#include "core/ScriptRegistry.h"

namespace jr {

void registerAnalyticsScripts(ScriptRegistry& registry) {
  registry.add<AnalyticsClient>("AnalyticsClient");
}

}  // namespace jr
