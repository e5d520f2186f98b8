/*
 * Reads axis flags from a JSON object and reports wrong shapes and unknown keys through the
 * reader; an axis left out stays false, so {"y": true} sets y alone.
 */
#include "mission/UsedAxis.h"

#include <string>

namespace jr {

UsedAxis FieldCodec<UsedAxis>::read(const Json& j, FieldReader& r) {
  UsedAxis axes;
  if (!j.is_object()) {
    r.fail(std::string("expected an object of x, y and z flags, found ") + detail::jsonTypeName(j));
    return axes;
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "x")
      axes.x = FieldCodec<bool>::read(value, r);
    else if (key == "y")
      axes.y = FieldCodec<bool>::read(value, r);
    else if (key == "z")
      axes.z = FieldCodec<bool>::read(value, r);
    else
      r.fail(key + ": unknown key (x, y or z)");
  }
  return axes;
}

}  // namespace jr
