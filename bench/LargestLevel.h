// Which mission level is the largest, for the benchmarks that measure the heaviest frame.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/MissionLevels.h"

namespace jr::bench {

inline int objectsIn(const nlohmann::json& objects) {
  int count = 0;
  for (const auto& o : objects)
    count += 1 + (o.contains("children") ? objectsIn(o["children"]) : 0);
  return count;
}

/// The level whose scene file in `assets` places the most objects; `objects` is that count.
inline int largestLevel(const std::filesystem::path& assets, int& objects) {
  int largest = 1;
  objects = 0;
  for (int n = 1; n <= kMissionLevelCount; ++n) {
    std::ifstream in(assets / "scenes" / (std::to_string(n) + ".json"));
    const int count = objectsIn(nlohmann::json::parse(in)["objects"]);
    if (count > objects) objects = count, largest = n;
  }
  return largest;
}

}  // namespace jr::bench
