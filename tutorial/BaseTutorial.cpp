/*
 * Keeps at most one event listener per step, adding and removing it under the same owner and key,
 * and records why a step failed.
 */
#include "tutorial/BaseTutorial.h"

#include "core/EvtDispatcher.h"

namespace {
// The key of a step's event listener (the step itself is the owner).
const char kListenKey = 0;
}  // namespace

BaseTutorial::~BaseTutorial() {
    StopListening();
}

void BaseTutorial::Fail(std::string reason) {
    broken_ = true;
    brokenReason_ = std::move(reason);
}

void BaseTutorial::Listen(Events e) {
    StopListening();
    if (e == Events::None) return;
    listened_ = e;
    listening_ = true;
    EvtDispatcher::AddListener(
        e, EvtListener::Keyed(this, &kListenKey, [this](const EvtArgs&) { isFinish = true; }));
}

void BaseTutorial::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // The empty callback is enough here, because the listener is identified by its owner and key.
    EvtDispatcher::RemoveListener(listened_, EvtListener::Keyed(this, &kListenKey, {}));
}
