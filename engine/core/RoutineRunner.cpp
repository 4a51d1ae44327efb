#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    Routine::Handle h = routine.release();
    uint64_t id = nextId_++;
    executing_.push_back(id);
    bool finished = Routine::Begin(h);
    executing_.pop_back();
    // A routine can stop itself (or its owner can go away) during its first step.
    bool ownerGone = !owner || owner->IsDestroyRequested() || !owner->gameObject() ||
                     !owner->gameObject()->activeInHierarchy();
    if (finished || ownerGone) {
        h.destroy();
        return {};
    }
    entries_.push_back(Entry{id, Ref<Behaviour>(owner), owner, h});
    NoteWait(entries_.back());
    return RoutineHandle{id};
}

void RoutineRunner::NoteWait(Entry& e) {
    Routine::Handle h = e.handle;
    while (h && h.promise().child) h = h.promise().child;
    e.clock = Clock::Any;
    if (!h || h.done()) return;
    const RoutineWait& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::GameTime) {
        e.clock = Clock::Game;
    } else if (w.kind == RoutineWait::Kind::RealTime) {
        e.clock = Clock::Real;
    }
    e.until = w.until;
}

void RoutineRunner::MarkStopped(Entry& e) {
    e.stopped = true;
    anyStopped_ = true;
}

bool RoutineRunner::IsExecuting(uint64_t id) const {
    return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e.id != handle.id || e.stopped) continue;
        MarkStopped(e);
        if (!IsExecuting(e.id) && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (runDepth_ == 0) Sweep();
}

void RoutineRunner::StopAll(const Behaviour* owner) {
    bool any = false;
    for (auto& e : entries_) {
        if (e.ownerKey != owner || e.stopped) continue;
        MarkStopped(e);
        any = true;
        if (!IsExecuting(e.id) && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (any && runDepth_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e.id == handle.id && !e.stopped) return true;
    return false;
}

void RoutineRunner::Run() {
    ++runDepth_;
    // The clocks a timed wait compares with (RoutineWait::Reached); they do not move while
    // routines run. Without an engine every wait counts as over.
    Engine* engine = Engine::TryCurrent();
    const double gameNow = engine ? engine->time().time() : 0;
    const double realNow = engine ? engine->time().unscaledTime() : 0;
    size_t n = entries_.size();  // routines started during this run wait for the next one
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        // A routine whose clock has not reached its time would not resume: it is not touched.
        // (Its owner is looked at once it is due; an owner that is disabled or destroyed before
        // stops its routines itself, see Behaviour.)
        if (engine && entries_[i].clock != Clock::Any) {
            const double now = entries_[i].clock == Clock::Game ? gameNow : realNow;
            if (!RoutineWait::Reached(now, entries_[i].until)) continue;
        }
        Behaviour* owner = entries_[i].owner.get();
        if (!owner || owner->IsDestroyRequested() || !owner->gameObject()->activeInHierarchy()) {
            MarkStopped(entries_[i]);
            if (entries_[i].handle) entries_[i].handle.destroy();
            entries_[i].handle = {};
            continue;
        }
        uint64_t id = entries_[i].id;
        Routine::Handle h = entries_[i].handle;
        executing_.push_back(id);
        bool finished = Routine::Advance(h);
        executing_.pop_back();
        // entries_ may have grown (routines started by this one): index again.
        Entry& e = entries_[i];
        if (finished || e.stopped) {
            if (e.handle) e.handle.destroy();
            e.handle = {};
            MarkStopped(e);
        } else {
            NoteWait(e);
        }
    }
    --runDepth_;
    if (runDepth_ == 0) Sweep();
}

void RoutineRunner::Sweep() {
    if (!anyStopped_) return;
    anyStopped_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
        entries_.end());
}

size_t RoutineRunner::count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e.stopped) ++n;
    return n;
}

void RoutineRunner::Clear() {
    // Coroutine handles do not free their frames, so each is destroyed before the entries go.
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

}  // namespace eng
