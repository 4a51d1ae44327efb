// TweenManager: owns every tween of one engine and advances them in stage 6 of the frame (see
// Engine.h). Game code creates and controls tweens through Tween.h; this class is the engine's
// side of it.
//
// Storage: tween records live in fixed chunks of slots that are recycled, so a running game
// creates tweens without allocating once the slots are warm, and Update() never allocates.
// A handle names a slot and a serial number that is unique for the whole process; a slot that
// was recycled (or belongs to another engine) does not match an old handle.
//
// Ending tweens: a tween that completes or is killed is marked at once (its handles go stale)
// and its slot is released after the walk of the current Update (its callbacks are destroyed
// then), never while a callback of any tween is running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

namespace tween_internal {
struct Core;
}

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Stage 6 of the frame: advances game-time tweens by `dt` and real-time ones by
    // `unscaledDt`. Tweens created during this call first advance in the next one.
    void Update(float dt, float unscaledDt);
    // Kills every tween without callbacks (engine teardown).
    void Clear();

    // Top-level tweens and sequences that are alive (children of sequences are not counted).
    size_t activeCount() const;
    // Slots in use, released or not (for tests of the recycling).
    size_t slotCount() const { return slotsInUse_; }

    // The current engine's manager, or null without an engine.
    static TweenManager* Current();

    // ---- used by the handles and factories (Tween.cpp)
    using Core = tween_internal::Core;
    // A fresh record, alive, with this target (null: none), placed last in the update order.
    Core& Create(Object* target, bool isSequence);
    Tweener HandleOf(const Core& c) const;
    Sequence SequenceOf(const Core& c) const;
    // The live record behind a handle, or null when the handle is stale.
    Core* Find(uint32_t slot, uint64_t serial);
    Core* Find(const TweenHandleBase& h) { return Find(h.slot(), h.serial()); }
    // The controls; a child of a sequence is refused (logged) by the public ones.
    void Kill(Core& c, bool complete);
    void Complete(Core& c, bool withCallbacks);
    void Restart(Core& c);
    // Adds `child` to `seq` at `at` (or a callback when `child` is null). False (logged) when
    // refused.
    bool AddToSequence(Core& seq, Core* child, double at, TweenCallback callback);
    // Shifts the items of `seq` later.
    void PrependInterval(Core& seq, double seconds);
    // Whether `seq` (and every sequence above it) has not started yet; logs when it has.
    bool CanEdit(const Core& seq, const char* what);
    // One loop's length (sequences: computed from their children).
    double DurationOf(Core& c);
    // Calls `fn` on each top-level tween of `target` (and `id` when given) that is alive when
    // its turn comes, in creation order. Returns how many it called.
    int ForTarget(const Object* target, const std::string_view* id,
                  const std::function<void(Core&)>& fn);
    // Calls `fn` on every top-level tween that is alive when its turn comes.
    int ForEach(const std::function<void(Core&)>& fn);
    void AppendInterval(Core& seq, double seconds);
    // The outermost sequence that owns `c` (itself at the top level).
    Core& RootOf(Core& c);

  private:
    Core& At(uint32_t slot) const;
    void Invoke(Core& c, int which);
    void Invoke(TweenCallback& fn, const Core& owner);
    // Top level: advance by `dt` of the tween's own time.
    void Advance(Core& c, double dt);
    bool StartCore(Core& c, bool runCallbacks);
    // Puts `c` at `pos` in its current pass; `forwardInTime` tells which way its own time moved.
    void RenderPass(Core& c, double pos, bool muted, bool forwardInTime = true);
    // A tweener (not a sequence) whose target is there, at `pos` in its current pass.
    void RenderTweener(Core& c, double pos, bool muted);
    void RenderSequence(Core& seq, double s, bool forward, bool muted);
    void GotoChild(Core& ch, double local, bool forward, bool muted);
    void NewPass(Core& c);
    void Rewind(Core& c);
    void Finish(Core& c, bool withCallbacks);
    void MarkDone(Core& c);
    void Drop(Core& c);
    void KillChildren(Core& c, bool withCallbacks);
    double SpanOf(Core& c);
    void Prepare(Core& seq);
    bool PassBackward(const Core& c) const;
    void Release(Core& c);
    void Sweep();

    std::vector<std::unique_ptr<Core[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<Core*> ended_;    // scratch list of Sweep
    std::vector<Core*> running_;  // top-level tweens in creation order (and appended children,
                                  // until the next sweep drops them from the list)
    size_t slotsInUse_ = 0;
    int depth_ = 0;       // > 0 while an Update or any callback runs: slots are not released
    bool dirty_ = false;  // something ended or was adopted since the last sweep
};

}  // namespace eng
