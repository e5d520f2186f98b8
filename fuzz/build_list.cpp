// The build list: any build.json is read or reported, never a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The process id gives each fuzz process its own folder, so parallel runs do not overwrite each
  // other's build.json.
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("jetroad-fuzz-build-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "scenes");
  // The temporary stream closes at the end of this statement, so the file is written out before
  // the world is made.
  std::ofstream(folder / "build.json", std::ios::binary | std::ios::trunc)
      << jr::fuzz::textOf(data, size);
  jr::WorldOptions options;
  options.assetsDir = folder;
  auto world = jr::fuzz::quietWorld(options);
  world->startScene("menu");
  return 0;
}
