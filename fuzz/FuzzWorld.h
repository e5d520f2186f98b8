// What the fuzz programs share: a quiet world with every game script registered, and the
// input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/GameScripts.h"
#include "core/ScriptRegistry.h"
#include "engine/world/EngineWorld.h"

namespace jr::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A world with the game's scripts and no log output; errors are still kept.
inline std::unique_ptr<EngineWorld> quietWorld(WorldOptions options = {}) {
  registerGameScripts(ScriptRegistry::global());
  auto world = std::make_unique<EngineWorld>(std::move(options));
  world->log().setSink({});
  world->log().setCapacity(64);
  return world;
}

/// One world kept across inputs, since making a world costs far more than loading a scene.
/// It is made anew every few hundred inputs so that objects a fuzzed scene keeps across
/// loads cannot pile up.
inline EngineWorld& sharedWorld(WorldOptions options = {}) {
  // The registry must outlive the kept world, which runs its scripts' destroy moments at
  // exit: statics die in the reverse order of their making, so the registry is made first.
  static const bool registered = (registerGameScripts(ScriptRegistry::global()), true);
  (void)registered;
  static std::unique_ptr<EngineWorld> world;
  static int uses = 0;
  if (!world || ++uses % 500 == 0 || world->allObjects().size() > 2000)
    world = quietWorld(std::move(options));
  return *world;
}

}  // namespace jr::fuzz
