// Loading named meshes once.
#include "app/window/MeshCache.h"

namespace jr {

MeshCache::MeshCache(std::filesystem::path assetsDir,
                     std::function<void(const std::string&)> onError)
    : assetsDir_(std::move(assetsDir)), onError_(std::move(onError)) {}

std::filesystem::path MeshCache::fileOf(const std::filesystem::path& assetsDir,
                                        std::string_view name) {
  // Names come from scene data; they pick a file in the folder, never a path.
  if (name.empty() || assetsDir.empty() || name.front() == '.' ||
      name.find_first_of("/\\") != std::string_view::npos || name.find('\0') != name.npos)
    return {};
  return assetsDir / "meshes" / (std::string(name) + ".obj");
}

// A failed load is stored as null too, so later calls neither touch the disk nor report the error
// again. The returned pointer stays valid while the cache lives: entries are not removed, and each
// mesh sits in its own allocation.
const MeshFile* MeshCache::find(std::string_view name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  std::unique_ptr<MeshFile> mesh;
  const std::filesystem::path file = fileOf(assetsDir_, name);
  std::string error;
  if (file.empty()) {
    error = "mesh name '" + std::string(name) + "' is not a plain file name";
  } else {
    mesh = std::make_unique<MeshFile>();
    // A failed read can leave a half-filled mesh, which is dropped here so that callers see null.
    if (!MeshFile::read(file, *mesh, error)) mesh.reset();
  }
  if (!mesh && onError_) onError_(error);
  return meshes_.emplace(std::string(name), std::move(mesh)).first->second.get();
}

}  // namespace jr
