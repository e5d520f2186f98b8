// Low-poly meshes from a strict subset of Wavefront OBJ: positions (`v x y z`), polygons by
// position index (`f 1 2 3 ...`, from 1, or negative from the last position), named colours
// from one material file beside it (`mtllib`, `usemtl`; `newmtl`, `Kd`, `d` there) and object
// or group names. Faces are flat-shaded. Anything else is an error naming the file and line.
// Faces of the material "paint" (and faces before any `usemtl`) take the drawable's colour.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/ShapeMeshes.h"
#include "core/Vec.h"

namespace jr {

/// The triangles of one material.
struct MeshPart {
  std::string material;
  Rgba color = Rgba::white();  // its own; the drawable's alpha still applies
  bool painted = true;         // drawn in the drawable's colour instead
  TriangleMesh triangles;
};

struct MeshFile {
  std::vector<MeshPart> parts;  // in the order their materials are first used
  Vec3 low, high;               // bounds of the positions that faces use, in metres

  /// Reads `file` and the material file it names. False with `error` as "<file>:<line>: <what>"
  /// (no line when the file itself cannot be read).
  static bool read(const std::filesystem::path& file, MeshFile& mesh, std::string& error);
  /// The same from text; `name` stands for the file in errors, `folder` is where a material file
  /// is looked for.
  static bool parse(std::string_view text, const std::string& name,
                    const std::filesystem::path& folder, MeshFile& mesh, std::string& error);
  int triangleCount() const;
};

}  // namespace jr
