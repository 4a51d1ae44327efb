/*
 * Keeps tween records in pooled chunks, moves the running ones once per frame and recycles those
 * that have ended. Update hands a top-level core to Advance, which waits out the delay, starts it
 * through StartCore and renders it through RenderPass; a sequence then places its children through
 * RenderSequence and GotoChild. Ending a core just marks it Done, so references held further up
 * the call stack stay valid, and Sweep frees the slot once depth_ is back at zero. Handles pair a
 * slot with a serial, and Find checks both before giving out a core.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

// Timeline model. A tween plays `loops` passes of `duration` seconds after `delay`; the pass
// index is `completedLoops`, and a Yoyo tween plays its odd passes backward. A top-level tween
// moves by the frame's delta (Advance); a child of a sequence is put at a local time by its
// sequence (GotoChild), which maps that time to a pass and a position in it. Rendering a
// sequence walks its items in time order (reverse order when the playhead moves back), so on a
// shared channel the later tween wins going forward and the earlier one going back.

namespace eng {

using namespace tween_internal;

namespace {

// A slot number holds the chunk index in its high bits and the entry in its low 8 bits: slot 300
// is chunk 1, entry 44. The mask in At relies on the size being a power of two.
constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
// Frames are never shorter than this, so treating the last 10 microseconds of a loop as its end
// only absorbs the rounding of summed float deltas.
constexpr double kEndTolerance = 1e-5;
// Loop wraps handled within one update; time beyond is dropped (a tiny loop at a huge delta).
constexpr int kMaxPassesPerUpdate = 1000;

// Starts at 1 because Find treats serial 0 as no tween. The counter is shared by the whole
// process, so two managers do not hand out the same serial.
std::atomic<uint64_t> g_nextSerial{1};

// Infinite loops (-1) count as one pass, which keeps spans and forced completion finite.
int PassCount(const Core& c) {
    return c.loops < 1 ? 1 : c.loops;
}

// Serial 0 makes old handles fail in Find. Clearing the callbacks and items destroys what user
// functions captured, so outside code may run here; the state is already Free by then, so a nested
// Release of this core returns early.
void ResetCore(Core& c) {
    c.serial = 0;
    c.state = State::Free;
    c.isSequence = c.inSequence = c.paused = c.realtime = c.relative = false;
    c.started = c.delayDone = c.hasTarget = c.childReached = c.childDone = false;
    c.ease = Ease::OutQuad;
    c.loopType = LoopType::Restart;
    c.loops = 1;
    c.completedLoops = 0;
    c.epoch = 0;
    c.delay = c.duration = c.delayElapsed = c.position = 0;
    c.childLocal = -1;
    c.easeParams = {};
    c.target.Reset();
    c.targetKey = nullptr;
    c.parent = kNoSlot;
    c.DestroyPlugin();
    for (auto& cb : c.callbacks) cb = nullptr;
    c.id.clear();
    c.items.clear();
    c.lastStart = 0;
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Clear sweeps only at depth zero. Tweens still running are dropped without OnComplete or
    // OnKill.
    depth_ = 0;
    Clear();
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->tweens() : nullptr;
}

TweenManager::Core& TweenManager::At(uint32_t slot) const {
    return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
}

TweenManager::Core& TweenManager::Create(Object* target, bool isSequence) {
    if (free_.empty()) {
        // Growing chunks_ moves the unique_ptrs, not the cores, so Core references and the
        // pointers in running_ survive it. Slots are pushed highest first so that the back of
        // free_ gives the lowest: a first chunk hands out 0, 1, 2 and so on.
        auto base = uint32_t(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Core[]>(kChunkSize));
        for (uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    Core& c = At(slot);
    c.serial = g_nextSerial++;
    c.slot = slot;
    c.state = State::Alive;
    c.isSequence = isSequence;
    if (isSequence) c.ease = Ease::Linear;
    if (target) {
        c.target = target;
        c.targetKey = target;
        // Tells a tween made without a target from one whose target has since gone; a null target
        // alone could mean either.
        c.hasTarget = true;
    }
    running_.push_back(&c);
    ++slotsInUse_;
    return c;
}

Tweener TweenManager::HandleOf(const Core& c) const {
    return Tweener(c.slot, c.serial);
}
Sequence TweenManager::SequenceOf(const Core& c) const {
    return Sequence(c.slot, c.serial);
}

TweenManager::Core* TweenManager::Find(uint32_t slot, uint64_t serial) {
    // The chunk test also rejects kNoSlot before At would index with it. Below, a Done core is
    // refused although its slot is not released yet, so a handle goes dead the moment its tween
    // ends.
    if (serial == 0 || (slot >> kChunkBits) >= chunks_.size()) return nullptr;
    Core& c = At(slot);
    return (c.serial == serial && c.alive()) ? &c : nullptr;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    // The size of running_ would be too high: Done cores and tweens moved into a sequence stay
    // listed until the next sweep.
    for (const Core* c : running_)
        if (c->alive() && !c->inSequence) ++n;
    return n;
}

// ------------------------------------------------------------------ callbacks

void TweenManager::Invoke(Core& c, int which) {
    if (!c.callbacks[which]) return;
    Invoke(c.callbacks[which], c);
}

void TweenManager::Invoke(TweenCallback& slot, const Core& owner) {
    // The function is moved out while it runs, so a callback that replaces itself (or whose
    // tween is reconfigured) never destroys the code that is running. Slots are not released
    // while depth_ > 0, so `slot` stays valid.
    TweenCallback fn = std::move(slot);
    // A moved-from std::function has unspecified contents, so it is emptied explicitly. That makes
    // the test at the end reliable, and a nested Invoke of the same callback does nothing.
    slot = nullptr;
    ++depth_;
    // Exceptions stop here so that depth_ is lowered again and the walk goes on to the other
    // tweens.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("tween: a callback threw: ", e.what());
    } catch (...) {
        Log::Error("tween: a callback threw");
    }
    --depth_;
    if (!slot && owner.state != State::Free) slot = std::move(fn);
}

// ------------------------------------------------------------------ frame update

void TweenManager::Update(float dt, float unscaledDt) {
    // While depth_ is above zero no sweep runs, even if a callback calls Update or Clear, so
    // running_ is not compacted and no slot is reused during the walk.
    ++depth_;
    // Tweens created by callbacks during this walk are appended and wait for the next update.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed afresh on each turn, because a callback that creates a tween can reallocate
        // running_. The Core itself does not move.
        Core& c = *running_[i];
        if (!c.alive() || c.inSequence || c.paused) continue;
        double step = c.realtime ? unscaledDt : dt;
        // Written as a negated test so that NaN is rejected along with zero and negative steps.
        if (!(step > 0)) continue;
        if (c.targetLost()) {
            Drop(c);
            continue;
        }
        // Most frames of a running tweener stay inside its current pass: Advance would only move
        // it and render it there (its target was checked just above).
        if (c.started && c.delayDone && !c.isSequence) {
            const double pos = c.position + step;
            if (pos + kEndTolerance < c.duration) {
                RenderTweener(c, pos, false);
                continue;
            }
        }
        Advance(c, step);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void TweenManager::Advance(Core& c, double dt) {
    if (!c.delayDone) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return;
        // The part of the step beyond the delay goes into the first pass: with a delay of 1, 0.9
        // elapsed and a step of 0.25, the tween starts 0.15 in.
        dt = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
        c.delayDone = true;
    }
    if (!c.started && !StartCore(c, true)) return;
    const double d = c.duration;
    const uint32_t epoch = c.epoch;
    // A callback that restarted the tween has the last word for this update.
    auto interrupted = [&] { return !c.alive() || c.epoch != epoch; };
    c.position += dt;
    for (int pass = 0;; ++pass) {
        if (c.position + kEndTolerance < d) {
            RenderPass(c, c.position, false);
            return;
        }
        RenderPass(c, d, false);
        if (interrupted()) return;
        ++c.completedLoops;
        // The last pass ends with OnComplete from Finish and gets no OnStepComplete. Negative
        // loops skip this test and go on.
        if (c.loops >= 0 && c.completedLoops >= c.loops) {
            c.position = d;
            Finish(c, true);
            return;
        }
        Invoke(c, kOnStepComplete);
        if (interrupted()) return;
        c.position = std::max(0.0, c.position - d);
        NewPass(c);
        if (interrupted()) return;
        // A zero-length loop that never ends plays one pass per update.
        if ((d <= 0 && c.loops < 0) || pass >= kMaxPassesPerUpdate) {
            c.position = 0;
            return;
        }
    }
}

bool TweenManager::StartCore(Core& c, bool runCallbacks) {
    // Set before OnStart, so a callback can no longer edit this sequence. Restart and Rewind leave
    // the flag set, so OnStart does not run again and the captured start value is reused.
    c.started = true;
    if (runCallbacks) {
        Invoke(c, kOnStart);
        if (!c.alive()) return false;
    }
    // Checked after OnStart, which may have destroyed the target. Capture comes later still, so a
    // start value changed by OnStart is the one that gets read.
    if (c.targetLost()) {
        Drop(c);
        return false;
    }
    if (c.isSequence) {
        Prepare(c);
    } else if (Plugin* p = c.plugin()) {
        p->Capture(c.relative);
    }
    return c.alive();
}

bool TweenManager::PassBackward(const Core& c) const {
    return c.loopType == LoopType::Yoyo && (c.completedLoops % 2) == 1;
}

// `pos` is time within the pass, not the playhead: on an odd Yoyo pass of a sequence lasting 2, a
// pos of 0.5 puts the playhead at 1.5, moving back. A tweener's target is tested again because
// callbacks may have run since the last check.
void TweenManager::RenderPass(Core& c, double pos, bool muted, bool forwardInTime) {
    const bool back = PassBackward(c);
    const double d = c.duration;
    c.position = pos;
    if (c.isSequence) {
        // The playhead moves forward on the sequence's own timeline when the tween's time and
        // the pass run the same way.
        RenderSequence(c, back ? d - pos : pos, forwardInTime != back, muted);
        return;
    }
    if (c.targetLost()) {
        Drop(c);
        return;
    }
    RenderTweener(c, pos, muted);
}

void TweenManager::RenderTweener(Core& c, double pos, bool muted) {
    const double d = c.duration;
    c.position = pos;
    if (Plugin* p = c.plugin()) {
        // A zero duration counts as finished, which avoids dividing by zero. The Yoyo flip comes
        // before the ease, so the way back retraces the same curve: 0.5 of 2 is 0.25 going forward
        // and 0.75 on a backward pass.
        double frac = d > 0 ? std::min(pos / d, 1.0) : 1.0;
        if (PassBackward(c)) frac = 1 - frac;
        p->Apply(EvaluateEase(c.ease, float(frac), c.easeParams));
    }
    if (!muted) Invoke(c, kOnUpdate);
}

// ------------------------------------------------------------------ sequences

double TweenManager::SpanOf(Core& c) {
    // The delay is counted once, not per pass: delay 0.5, duration 1 and 3 loops span 3.5.
    return c.delay + c.duration * PassCount(c);
}

void TweenManager::Prepare(Core& seq) {
    for (Item& it : seq.items) {
        if (it.child == kNoSlot) {
            seq.duration = std::max(seq.duration, it.at);
            continue;
        }
        Core& ch = At(it.child);
        // A nested sequence is measured first, since its duration goes into the span used below.
        if (ch.isSequence && !ch.started) Prepare(ch);
        // The duration is only ever raised here, so a gap left by AppendInterval at the end
        // survives.
        seq.duration = std::max(seq.duration, it.at + SpanOf(ch));
    }
    // Stable, so items at the same time keep the order in which they were added, and the later
    // addition is written last going forward.
    std::stable_sort(seq.items.begin(), seq.items.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
}

double TweenManager::DurationOf(Core& c) {
    // Before the start the length is measured again on request, because a child may have grown
    // since it was added.
    if (c.isSequence && !c.started) Prepare(c);
    return c.duration;
}

void TweenManager::RenderSequence(Core& seq, double s, bool forward, bool muted) {
    const size_t n = seq.items.size();
    for (size_t k = 0; k < n; ++k) {
        if (!seq.alive()) return;
        // This reference stays valid across callbacks because CanEdit refuses to add items once
        // the sequence has started.
        Item& it = seq.items[forward ? k : n - 1 - k];
        if (it.child == kNoSlot) {
            // `fired` makes a callback run once per crossing. Going forward it runs when the
            // playhead reaches `at`; going back, a callback that has fired runs again when the
            // playhead drops below `at`, and is then ready for the next forward crossing.
            bool cross = forward ? (!it.fired && s + kEndTolerance >= it.at)
                                 : (it.fired && s + kEndTolerance < it.at);
            if (!cross) continue;
            it.fired = forward;
            if (!muted && it.callback) Invoke(it.callback, seq);
            continue;
        }
        Core& ch = At(it.child);
        if (!ch.alive()) continue;
        const double span = SpanOf(ch);
        double local = s - it.at;
        // Snaps to the exact end, so a finished child keeps childLocal equal to its span.
        if (local + kEndTolerance >= span) local = span;
        if (forward) {
            // A child already at this local time is skipped. Otherwise a finished tween would
            // write its end value on each update and overwrite whatever else changes that channel.
            // childLocal starts at -1, so local time 0 still gets through.
            if (local < 0 || local <= ch.childLocal) continue;
        } else {
            if (ch.childLocal < 0) continue;  // not reached in this pass
            // A playhead that jumps back past the child's start still puts it at 0, so its start
            // value gets written.
            local = std::max(local, 0.0);
            if (local >= ch.childLocal) continue;
        }
        GotoChild(ch, local, forward, muted);
    }
}

void TweenManager::GotoChild(Core& ch, double local, bool forward, bool muted) {
    if (ch.targetLost()) {
        Drop(ch);
        return;
    }
    const double span = SpanOf(ch);
    const double p = local - ch.delay;
    if (p < 0) {
        // Inside the child's delay: before its start. Going back there shows the start value.
        if (!forward && ch.started) {
            ch.completedLoops = 0;
            RenderPass(ch, 0, muted, false);
        }
        ch.childLocal = local;
        ch.childDone = false;
        return;
    }
    if (!ch.started) {
        if (!forward) return;
        // A child starts when the playhead first gets past its delay, so it reads its start value
        // after earlier items have written theirs.
        if (!StartCore(ch, !muted)) return;
    }
    ch.childReached = true;
    const double d = ch.duration;
    const int last = PassCount(ch) - 1;
    int pass;
    double pos;
    // Zero-length children go straight to the last pass, which also keeps `p / d` from dividing by
    // zero. Otherwise, with delay 0.5, duration 1 and 3 loops, local time 2.25 gives p = 1.75, so
    // pass 1 at position 0.75.
    if (local >= span || d <= 0) {
        pass = last;
        pos = d;
    } else {
        pass = std::min(int(p / d), last);
        pos = std::min(p - pass * d, d);
    }
    // Passes are crossed one at a time, so each boundary is rendered even when one step skips
    // several. Going from pass 0 to 2 renders the end of pass 0 and of pass 1, with OnStepComplete
    // after each, before the final position.
    while (ch.completedLoops != pass) {
        if (ch.completedLoops < pass) {
            RenderPass(ch, d, muted, true);
            if (!ch.alive()) return;
            ++ch.completedLoops;
            if (!muted) Invoke(ch, kOnStepComplete);
            if (!ch.alive()) return;
            NewPass(ch);
        } else {
            RenderPass(ch, 0, muted, false);
            if (!ch.alive()) return;
            --ch.completedLoops;
            // A Restart sequence entered from its end: its children stand at their ends.
            if (ch.isSequence && ch.loopType == LoopType::Restart)
                RenderSequence(ch, d, true, true);
        }
        if (!ch.alive()) return;
    }
    RenderPass(ch, pos, muted, forward);
    if (!ch.alive()) return;
    ch.childLocal = local;
    if (local >= span) {
        // childDone stops OnComplete from repeating while the child rests at its end; moving back
        // clears it. The child stays Alive, so later passes can still render it, and OnKill waits
        // until the sequence itself ends.
        if (forward && !ch.childDone) {
            ch.childDone = true;
            if (!muted) Invoke(ch, kOnComplete);
        }
    } else {
        ch.childDone = false;
    }
}

void TweenManager::NewPass(Core& c) {
    if (!c.isSequence) return;
    // Restart puts the children back at their starts. A Yoyo sequence turning backward keeps its
    // `fired` flags, because RenderSequence needs them to run callbacks on the way back.
    if (c.loopType == LoopType::Restart) {
        Rewind(c);
    } else if (!PassBackward(c)) {
        // A Yoyo sequence turning forward again: its callbacks may run once more.
        for (Item& it : c.items) it.fired = false;
    }
}

void TweenManager::Rewind(Core& c) {
    // Later items first, so on a shared channel the earliest start value is the one that stays.
    for (size_t k = c.items.size(); k-- > 0;) {
        Item& it = c.items[k];
        it.fired = false;
        if (it.child == kNoSlot) continue;
        Core& ch = At(it.child);
        if (!ch.alive()) continue;
        // Children that have not written a value are left alone. `started` stays set, so the value
        // written here is the one captured on the first run.
        if (ch.started && ch.childLocal >= 0) {
            ch.completedLoops = 0;
            if (ch.isSequence) {
                Rewind(ch);
            } else if (!ch.targetLost()) {
                if (Plugin* p = ch.plugin()) p->Apply(0);
            }
        }
        ch.completedLoops = 0;
        ch.position = 0;
        // Marks the child as not reached, so the next forward walk accepts local time 0 again.
        ch.childLocal = -1;
        ch.childReached = false;
        ch.childDone = false;
    }
}

bool TweenManager::CanEdit(const Core& seq, const char* what) {
    // Ancestors count too: once an outer sequence has started, it has already measured this one
    // and sorted its items.
    for (const Core* s = &seq; s; s = s->parent == kNoSlot ? nullptr : &At(s->parent)) {
        if (s->started) {
            Log::Error("tween: ", what, " on a sequence that has started is ignored");
            return false;
        }
    }
    return true;
}

bool TweenManager::AddToSequence(Core& seq, Core* child, double at, TweenCallback callback) {
    if (!CanEdit(seq, child ? "adding a tween" : "adding a callback")) return false;
    at = std::max(0.0, at);
    if (!child) {
        seq.items.push_back(Item{at, kNoSlot, std::move(callback), false});
        seq.duration = std::max(seq.duration, at);
        return true;
    }
    if (child == &seq || child->inSequence) {
        Log::Error("tween: a tween can belong to one sequence only; this one is ignored");
        return false;
    }
    // Elapsed delay counts as started, since the sequence places the child from its own local time
    // zero.
    if (child->started || child->delayElapsed > 0) {
        Log::Error("tween: a tween that has started cannot join a sequence; it is ignored");
        return false;
    }
    // Catches a child that is an ancestor of `seq`. If A holds B, adding A to B would close a
    // loop, and the walks along `parent` would not end.
    for (const Core* s = &seq; s; s = s->parent == kNoSlot ? nullptr : &At(s->parent)) {
        if (s == child) {
            Log::Error("tween: a sequence cannot contain itself; the tween is ignored");
            return false;
        }
    }
    // The sequence needs a finite span to place the child.
    if (child->loops < 0) {
        Log::Error("tween: infinite loops inside a sequence play once");
        child->loops = 1;
    }
    child->inSequence = true;
    child->parent = seq.slot;
    child->paused = false;
    // The child is still in running_; the next sweep takes it off the list. Until then Update
    // skips it by its inSequence flag.
    dirty_ = true;
    seq.items.push_back(Item{at, child->slot, {}, false});
    seq.lastStart = at;
    seq.duration = std::max(seq.duration, at + SpanOf(*child));
    return true;
}

void TweenManager::AppendInterval(Core& seq, double seconds) {
    if (!CanEdit(seq, "AppendInterval")) return;
    // The gap has no item of its own; it exists only as extra duration.
    seq.duration += std::max(0.0, seconds);
}

void TweenManager::PrependInterval(Core& seq, double seconds) {
    if (!CanEdit(seq, "PrependInterval")) return;
    seconds = std::max(0.0, seconds);
    for (Item& it : seq.items) it.at += seconds;
    seq.duration += seconds;
    // Keeps Join lined up with the tween it follows, which has just moved by the same amount.
    seq.lastStart += seconds;
}

// ------------------------------------------------------------------ ending

void TweenManager::MarkDone(Core& c) {
    // The slot and its callbacks stay intact until Sweep, so code still working on this core can
    // finish.
    c.state = State::Done;
    dirty_ = true;
}

// Ends the core and its nested children silently: neither OnComplete nor OnKill runs.
void TweenManager::Drop(Core& c) {
    if (!c.alive()) return;
    MarkDone(c);
    if (!c.isSequence) return;
    for (Item& it : c.items)
        if (it.child != kNoSlot) Drop(At(it.child));
}

void TweenManager::KillChildren(Core& c, bool withCallbacks) {
    for (Item& it : c.items) {
        if (it.child == kNoSlot) continue;
        Core& ch = At(it.child);
        if (!ch.alive()) continue;
        if (ch.targetLost()) {
            Drop(ch);
            continue;
        }
        // Marked before its callback runs, so a Kill from inside OnKill finds nothing alive and
        // does not recurse. Nested children get OnKill before the sequence that holds them.
        MarkDone(ch);
        if (ch.isSequence) KillChildren(ch, withCallbacks);
        if (withCallbacks) Invoke(ch, kOnKill);
    }
}

void TweenManager::Finish(Core& c, bool withCallbacks) {
    // The handle is already dead when OnComplete runs. The order is OnComplete, then the
    // children's OnKill, then this core's own OnKill.
    MarkDone(c);
    if (withCallbacks) Invoke(c, kOnComplete);
    if (c.isSequence) KillChildren(c, withCallbacks);
    if (withCallbacks) Invoke(c, kOnKill);
}

void TweenManager::Kill(Core& c, bool complete) {
    if (!c.alive()) return;
    if (complete) {
        Complete(c, true);
        return;
    }
    if (c.targetLost()) {
        Drop(c);
        return;
    }
    MarkDone(c);
    if (c.isSequence) KillChildren(c, true);
    Invoke(c, kOnKill);
}

void TweenManager::Complete(Core& c, bool withCallbacks) {
    if (!c.alive()) return;
    if (c.targetLost()) {
        Drop(c);
        return;
    }
    const bool muted = !withCallbacks;
    if (!c.started && !StartCore(c, withCallbacks)) return;
    c.delayDone = true;
    // Jumps to the last pass so that the right end value is shown: a Yoyo tweener with 4 loops
    // ends on pass 3, which runs backward, and so finishes at its start value. An infinite tween
    // completes the pass it is in.
    if (c.loops >= 0) c.completedLoops = std::max(c.completedLoops, PassCount(c) - 1);
    RenderPass(c, c.duration, muted);
    if (!c.alive()) return;
    Finish(c, withCallbacks);
}

void TweenManager::Restart(Core& c) {
    if (!c.alive()) return;
    // Tells an Advance further up the stack that its position is out of date and it must stop.
    ++c.epoch;
    if (c.started) {
        c.completedLoops = 0;
        if (c.isSequence) {
            Rewind(c);
        } else if (!c.targetLost()) {
            if (Plugin* p = c.plugin()) p->Apply(0);
        }
    }
    c.paused = false;
    c.completedLoops = 0;
    c.position = 0;
    c.delayElapsed = 0;
    // The delay is waited out again, even though the start value is already back on the target.
    c.delayDone = false;
}

int TweenManager::ForTarget(const Object* target, const std::string_view* id,
                            const std::function<void(Core&)>& fn) {
    if (!target) return 0;
    // Handles are collected first because `fn` may create or end tweens while running_ would be
    // walked. Find then skips those that ended in the meantime, and the result counts only the
    // tweens `fn` was called for.
    std::vector<Tweener> matches;
    for (Core* c : running_) {
        if (!c->alive() || c->inSequence || c->targetKey != target) continue;
        if (id && c->id != *id) continue;
        matches.push_back(HandleOf(*c));
    }
    int n = 0;
    for (const Tweener& h : matches) {
        if (Core* c = Find(h)) {
            fn(*c);
            ++n;
        }
    }
    return n;
}

int TweenManager::ForEach(const std::function<void(Core&)>& fn) {
    std::vector<Tweener> all;
    for (Core* c : running_)
        if (c->alive() && !c->inSequence) all.push_back(HandleOf(*c));
    int n = 0;
    for (const Tweener& h : all) {
        if (Core* c = Find(h)) {
            fn(*c);
            ++n;
        }
    }
    return n;
}

// Climbs to the outermost sequence; a tween outside a sequence is its own root.
TweenManager::Core& TweenManager::RootOf(Core& c) {
    Core* r = &c;
    while (r->inSequence && r->parent != kNoSlot) r = &At(r->parent);
    return *r;
}

// ------------------------------------------------------------------ storage

void TweenManager::Release(Core& c) {
    if (c.state == State::Free) return;
    // Children go first: once off running_, they are reachable only through these items, which
    // ResetCore clears.
    for (Item& it : c.items)
        if (it.child != kNoSlot) Release(At(it.child));
    uint32_t slot = c.slot;
    ResetCore(c);
    free_.push_back(slot);
    --slotsInUse_;
}

void TweenManager::Sweep() {
    if (!dirty_) return;
    // Cleared before releasing, so a tween ended by a capture's destructor sets it again for the
    // next sweep.
    dirty_ = false;
    ended_.clear();
    size_t w = 0;
    for (Core* c : running_) {
        if (c->alive() && !c->inSequence) {
            // Compacts in place and keeps the order of creation, which is also the update order.
            // Children leave the list without going to ended_, because their sequence releases
            // them.
            running_[w++] = c;
        } else if (!c->inSequence) {
            ended_.push_back(c);
        }
    }
    running_.resize(w);
    // Releasing destroys callbacks, whose captures could in principle touch tweens again.
    ++depth_;
    for (Core* c : ended_) Release(*c);
    ended_.clear();
    --depth_;
}

void TweenManager::Clear() {
    for (size_t i = 0; i < running_.size(); ++i) {
        Core* c = running_[i];
        // Children are dropped through the sequence that owns them.
        if (!c->inSequence) Drop(*c);
    }
    dirty_ = true;
    // Inside a callback the slots are still in use, so releasing them is left to a later sweep;
    // dirty_ makes sure that one does its work.
    if (depth_ == 0) Sweep();
}

}  // namespace eng
