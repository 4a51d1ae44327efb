/*
 * Logs exceptions that escape signal callbacks and draws listener tokens for all Signal
 * instantiations from one atomic counter starting at 1.
 */
#include "engine/input/Signal.h"

#include <atomic>

#include "engine/core/Log.h"

namespace eng::detail {

void ReportListenerException(const char* what, const std::exception* e) {
    Log::Error("Exception in a listener of ", what, ": ", e ? e->what() : "unknown exception");
}

ListenerId NextListenerId() {
    static std::atomic<ListenerId> next{1};
    return next.fetch_add(1);
}

}  // namespace eng::detail
