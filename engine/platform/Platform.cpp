#include "engine/platform/Platform.h"

namespace eng {

Platform Platform::Default() {
    Platform p;
#if defined(__EMSCRIPTEN__)
    // No threads without cross-origin isolation, and no shared memory between file handles in
    // its in-memory file system.
    p.threads = false;
    p.writeAheadLog = false;
#endif
    return p;
}

}  // namespace eng
