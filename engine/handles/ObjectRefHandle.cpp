// ObjectRef::alive: a reference is alive while its record holds the same generation.
#include "core/ObjectRef.h"

#include "engine/world/ObjectRecord.h"

namespace jr {

bool ObjectRef::alive() const { return liveRecord(*this) != nullptr; }

}  // namespace jr
