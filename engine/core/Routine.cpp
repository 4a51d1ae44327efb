/*
 * Steps coroutines and decides when their waits are over. An awaitable stores a wait, or a nested
 * routine, in the promise of the routine that suspends. Advance later goes down to the innermost
 * nested routine, tests its wait and resumes upwards from there. An escaped exception becomes a
 * log line and a finished routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

bool WaitOver(const RoutineWait& w) {
    Engine* e = Engine::TryCurrent();
    if (!e) return true;
    const TimeState& t = e->time();
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frame:
            // Strictly later: a wait begun in frame 10 is over in frame 11 at the earliest, even
            // if tested again within frame 10.
            return t.frameCount() > w.frame;
        case RoutineWait::Kind::GameTime:
            return RoutineWait::Reached(t.time(), w.until);
        case RoutineWait::Kind::RealTime:
            return RoutineWait::Reached(t.unscaledTime(), w.until);
        case RoutineWait::Kind::Condition:
            return !w.condition || w.condition();
    }
    return true;
}

// Resumes once and reports an escaped exception. Returns true when the routine ended.
bool ResumeOnce(Routine::Handle h) {
    // Cleared before resuming, because the body stores its next wait during resume(); clearing
    // afterwards would erase it.
    h.promise().wait = {};
    h.resume();
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("Routine ended by an error: ", ex.what());
        } catch (...) {
            Log::Error("Routine ended by an unknown error");
        }
        h.promise().error = nullptr;
        return true;
    }
    return h.done();
}

}  // namespace

bool Routine::Begin(Handle h) {
    return ResumeOnce(h);
}

bool Routine::Advance(Handle h) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!Advance(p.child)) return false;
        // The finished child is freed before the parent resumes, since the parent may await
        // another nested routine, which overwrites this field.
        p.child.destroy();
        p.child = {};
        return ResumeOnce(h);
    }
    if (!WaitOver(p.wait)) return false;
    return ResumeOnce(h);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // Start the nested routine at once; if it ends without waiting, the parent goes on.
    if (ResumeOnce(child)) {
        child.destroy();
        child = {};
        return false;
    }
    parent.promise().child = child;
    // The parent's promise owns the child now; emptying this handle keeps ~ChildAwaiter from
    // destroying it a second time.
    child = {};
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = Engine::TryCurrent();
    // At game time 12.0, a wait of 1.5 stores 13.5.
    h.promise().wait = {RoutineWait::Kind::GameTime, (e ? e->time().time() : 0) + seconds, 0, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = Engine::TryCurrent();
    h.promise().wait = {
        RoutineWait::Kind::RealTime, (e ? e->time().unscaledTime() : 0) + seconds, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Engine* e = Engine::TryCurrent();
    h.promise().wait = {RoutineWait::Kind::Frame, 0, e ? e->time().frameCount() : 0, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {RoutineWait::Kind::Condition, 0, 0, std::move(condition)};
}

}  // namespace eng
