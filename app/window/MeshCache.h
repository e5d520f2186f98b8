// Meshes by name, read from "<assets>/meshes/<name>.obj" the first time one is asked for and
// kept: the frames after that only look the name up. A name without a readable file has no
// mesh, and the drawable is drawn as its shape.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/window/MeshFile.h"

namespace jr {

class MeshCache {
 public:
  /// `onError` hears once about each mesh that cannot be read.
  MeshCache(std::filesystem::path assetsDir, std::function<void(const std::string&)> onError);

  /// The mesh of that name, or null when there is none.
  const MeshFile* find(std::string_view name);

  /// The file a mesh name stands for, or empty when the name is not a plain file name.
  static std::filesystem::path fileOf(const std::filesystem::path& assetsDir,
                                      std::string_view name);

 private:
  std::filesystem::path assetsDir_;
  std::function<void(const std::string&)> onError_;
  std::map<std::string, std::unique_ptr<MeshFile>, std::less<>> meshes_;
};

}  // namespace jr
