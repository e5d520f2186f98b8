// Settings text: any input is read or refused with an error, never a crash.
#include <cstdlib>
#include <string>

#include "core/Settings.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  jr::Settings settings = jr::Settings::fromJsonText(jr::fuzz::textOf(data, size), "fuzz", error);
  if (!error.empty() && settings.has("")) std::abort();  // a refused file yields nothing
  return 0;
}
