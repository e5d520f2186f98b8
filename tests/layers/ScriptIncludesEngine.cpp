// Compiled by the layers.* tests as a script folder compiles its own files: it must fail,
// because a script target's include path reaches core/ and script folders only.
#include "core/Core.h"
#include "engine/world/EngineWorld.h"

int main() { return 0; }
