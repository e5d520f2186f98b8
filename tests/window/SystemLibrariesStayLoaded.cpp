// The window's system libraries (the GL driver that Mesa loads and unloads, D-Bus) are pinned
// for the life of the test program. Otherwise the leak checker, which runs at exit, meets
// their allocations with no library left to name them by, and its suppressions cannot match.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct PinSystemLibraries {
  PinSystemLibraries() {
    for (const char* library : {"libGLX_mesa.so.0", "libGL.so.1", "libEGL_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so", "libdbus-1.so.3",
                                "libLLVM-15.so.1", "libgallium.so"})
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
};

const PinSystemLibraries pinned;

}  // namespace
