/*
 * Keeps one routine at a time on a weakly held host by stopping the held one before each start.
 */
#include "core/IEnumeratorItem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

void IEnumeratorItem::Start(eng::Routine routine) {
    Stop();
    eng::Behaviour* host = host_.get();
    if (!host) {
        eng::Log::Error("IEnumeratorItem.Start: no host object for the routine");
        return;
    }
    item = host->StartCoroutine(std::move(routine));
}

void IEnumeratorItem::Stop() {
    if (!item) return;
    if (eng::Behaviour* host = host_.get()) host->StopCoroutine(item);
    // Cleared even when the host is gone, so no stale handle remains.
    item = {};
}

bool IEnumeratorItem::IsRunning() const {
    eng::Engine* e = eng::Engine::TryCurrent();
    return item && host_ && e && e->routines().IsRunning(item);
}
