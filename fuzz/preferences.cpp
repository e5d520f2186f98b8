// Preferences files: any file is read, or set aside whole as damaged, and saving goes on.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ConsoleLog.h"
#include "engine/prefs/FilePreferences.h"
#include "fuzz/FuzzWorld.h"

namespace {

/// Memory-backed where the system has it: every save syncs to disk, and a disk is slow.
std::filesystem::path scratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder =
      scratchRoot() / ("jetroad-fuzz-prefs-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto file = folder / "prefs.json";
  std::ofstream(file, std::ios::binary) << jr::fuzz::textOf(data, size);
  jr::ConsoleLog log;
  log.setSink({});
  {
    jr::FilePreferences prefs(file, log);
    prefs.setInt("los", 3);
    prefs.setString("fuzzed " + std::string(jr::fuzz::textOf(data, size)), "value");
    if (!prefs.save()) std::abort();
  }
  jr::FilePreferences reread(file, log);
  if (reread.getInt("los") != 3) std::abort();
  return 0;
}
