// Mesa's software rasteriser draws on the calling thread only in the window tests. Its worker
// threads can be caught half torn down by the leak checker's stop-the-world at program exit,
// which then fails a run whose tests all passed; the pictures are the same either way. An
// LP_NUM_THREADS set from outside still wins.
#include <cstdlib>

namespace {

const bool singleThreadedRasteriser = setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace
