// The axes along which a waypoint mover keeps its own coordinate instead of its waypoints'.
// A plain record; scene data gives it as {"x": bool, "y": bool, "z": bool}.
#pragma once

#include "core/FieldCodec.h"

namespace jr {

struct UsedAxis {
  bool x = false, y = false, z = false;
  constexpr bool operator==(const UsedAxis&) const = default;
};

template <>
struct FieldCodec<UsedAxis> {
  static UsedAxis read(const Json& j, FieldReader& r);
  static Json write(const UsedAxis& v, FieldReader*) {
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
  }
};

}  // namespace jr
