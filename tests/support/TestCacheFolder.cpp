// The game programs that tests start keep their art cache in the build tree, never in the user's cache
// folder: set for the whole test program before any test runs (children inherit it).
#include <stdlib.h>

namespace {

const bool cacheFolderSet = [] {
    setenv("XDG_CACHE_HOME", DFR_TEST_PROGRAM_DIR "/test-cache", 1);
    return true;
}();

}  // namespace
