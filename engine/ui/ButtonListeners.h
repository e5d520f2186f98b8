// Button listeners bound by scene data: each binding becomes one click listener that calls a
// named operation of a script on the target object.
#pragma once

namespace jr {

struct ObjectRecord;

/// Rebuilds the record's button listeners from its bindings.
void rebuildButtonListeners(ObjectRecord& record);

}  // namespace jr
