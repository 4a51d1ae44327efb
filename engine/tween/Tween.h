// Tweens: values that glide from where they are to where they should be, over time.
//
// Usage
//
//   #include "engine/tween/Tween.h"
//   using eng::Ease;
//   namespace tween = eng::tween;
//
//   // Transform helpers; the tween is bound to the transform it moves.
//   tween::LocalMove(hand, {0, 13, -22}, 1.5f).SetEase(Ease::OutQuart);
//   tween::Scale(items, 0.0f, 0.15f).OnComplete([this] { AddWeight(WeightReward()); });
//   tween::PunchScale(snippet, {0.2f, 0.2f, 0.2f}, 0.3f, 60, 0.0f);
//
//   // Any value, through a getter and a setter, bound to an object for lifetime. This is what
//   // UI fades and fills or a camera's field of view are built on:
//   tween::To(this, [this] { return Scale; }, [this](float v) { Scale = v; }, 0.25f, 1.0f)
//       .SetEase(Ease::Linear);
//
//   // A handle kept as a field goes stale by itself when the tween ends or is killed:
//   if (move) move.Kill();
//   move = tween::LocalMove(cam, target, 1.5f).SetEase(Ease::OutQuart).OnUpdate([this] { ... });
//
//   // Everything running on an object: bring it to its end without end callbacks, or stop it.
//   tween::Complete(fill, false);
//   tween::Kill(hand);
//
//   // Sequences own their children and run them on one timeline.
//   eng::Sequence s = tween::NewSequence(this);
//   s.Append(tween::Scale(tip, 1.0f, 0.3f))
//       .Insert(0.18f, tween::LocalMoveY(tip, localH, 0.6f))
//       .Insert(0.6f, fadeTween)
//       .AppendCallback([this] { Done(); })
//       .SetLoops(-1, eng::LoopType::Restart);
//
//   // Coin flights wait in real time: they run on while the game's time scale is 0.
//   tween::LocalMove(coin, start + burst, 0.5f).SetRealtime();
//
// Timing contract
//   - The TweenManager advances tweens once a frame, after Update() and before routines and
//     animation (stage 6, see Engine.h), by game time, or by unscaled time for real-time tweens
//     (SetRealtime / SetUpdate(true)). At a time scale of 0 game-time tweens are frozen.
//   - A tween first advances in the tween stage that follows its creation: one created in an
//     Update() moves in the same frame, one created by a tween callback, a routine, an
//     animation event or LateUpdate() moves from the next frame on.
//   - The start value is read from the target when the tween starts: at its first advance, or
//     when its delay is over, or (inside a sequence) when the sequence's playhead reaches it.
//     So two tweens made in the same frame on different channels of one object compose, and a
//     tween queued behind another in a sequence starts where the first one left the value.
//     From(value) sets the value at once and starts from it instead.
//   - A tween of duration d advanced in frames of dt reaches its end value exactly (the end
//     value itself, not an interpolation) in the frame in which the accumulated time reaches d,
//     and completes in that frame. Time beyond the end of a loop carries into the next loop.
//   - Default ease of a new tween: Ease::OutQuad. Punch tweens default to Ease::Linear (their
//     oscillation has its own shape). Sequences run their timeline linearly (SetEase on a
//     sequence is ignored); each child keeps its own ease.
//
// Callbacks
//   OnStart        once, when the tween starts (before its start value is read);
//   OnUpdate       after every change of the value;
//   OnStepComplete at the end of every loop except the last;
//   OnComplete     once, when the last loop ends, or by Complete(true) / Kill(true);
//   OnKill         once, when the tween goes away for any reason, after OnComplete.
//   Nothing runs when the target is destroyed (the tween is dropped silently), after
//   Complete(false), or at engine teardown. A child in a sequence runs OnComplete each time the
//   sequence's playhead passes its end going forward, and OnKill when the sequence goes away.
//   Callbacks run on the main thread inside the tween stage and may create, kill or complete
//   any tween, the running one included; a tween killed or completed from a callback stops at
//   once and its handle is stale from then on (a tween is already stale while its own
//   OnComplete and OnKill run).
//
// Lifetime
//   A tween holds a Ref to its target (a GameObject or a component: they are shared objects);
//   from the moment the target's destruction is requested (GameObject::Destroy) the tween is
//   killed without callbacks and never touches it again. With a null target nothing guards the
//   getter and setter: they must stay valid while the tween runs. A handle is two numbers: copying
//   it is free, and a stale handle (the tween ended, was killed, or belongs to an engine that is
//   gone) does nothing and reads as inactive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class Object;
class Transform;

enum class LoopType : uint8_t {
    Restart,  // every loop plays forward from the start value
    Yoyo,     // every second loop plays backward, from the end value to the start value
};

using TweenCallback = std::function<void()>;

// The kinds of value a tween interpolates (Euler rotations are tweened as Vec3).
enum class TweenValueKind : uint8_t { Float, Vec2, Vec3, Color, Quat };

// What a handle refers to, and the operations every handle offers. Read-only queries on a stale
// handle return false / 0.
class TweenHandleBase {
  public:
    // Alive: not yet completed or killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Alive and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    // Seconds played in the current loop (delay excluded), and the length of one loop.
    float Elapsed() const;
    float Duration() const;
    // Loops finished so far.
    int CompletedLoops() const;

    // Stops the tween where it is (OnKill runs), or with `complete` first jumps it to its end
    // value and runs OnComplete, then OnKill.
    void Kill(bool complete = false) const;
    // Jumps to the end of the last loop (for infinite loops: the end of the current pass, the
    // end value of a Restart loop) and ends the tween. With `withCallbacks` false no callback
    // runs: not OnUpdate, OnComplete nor OnKill (the "end steps" are skipped).
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;
    // Rewinds to the start value and plays again from the beginning, delay included. Nothing for
    // a tween that has ended (its handle is stale).
    void Restart() const;

    // The same tween.
    bool operator==(const TweenHandleBase& o) const {
        return serial_ == o.serial_ && slot_ == o.slot_;
    }

    uint64_t serial() const { return serial_; }
    uint32_t slot() const { return slot_; }

  protected:
    TweenHandleBase() = default;
    TweenHandleBase(uint32_t slot, uint64_t serial) : serial_(serial), slot_(slot) {}
    void DoSetEase(Ease e, EaseParams p) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetRelative(bool relative) const;
    void DoSetRealtime(bool realtime) const;
    void DoSetId(std::string_view id) const;
    void DoSetCallback(int which, TweenCallback fn) const;
    void DoFrom(TweenValueKind kind, const float* values) const;

    friend class TweenManager;
    uint64_t serial_ = 0;
    uint32_t slot_ = 0;
};

// The setters shared by tweens and sequences; each returns the handle so calls chain. Setters
// on a stale handle do nothing. Setters that shape the timeline (delay, loops, relative, From)
// belong to the tween's creation: set them before it first advances.
template <class Self>
class TweenControls : public TweenHandleBase {
  public:
    Self SetEase(Ease e) const {
        return Do([&] { DoSetEase(e, {}); });
    }
    // Back: overshoot; Elastic: amplitude and period (see Ease.h).
    Self SetEase(Ease e, float overshoot, float period = 0) const {
        return Do([&] { DoSetEase(e, {overshoot, period}); });
    }
    // Seconds to wait before starting (in the tween's own time: game or real).
    Self SetDelay(float seconds) const {
        return Do([&] { DoSetDelay(seconds); });
    }
    // Number of loops, -1 for infinite (not allowed for a child of a sequence). 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Do([&] { DoSetLoops(loops, type); });
    }
    // The end value is an offset from the start value (for rotations: Euler angles added to the
    // start angles, so (0, 360, 0) spins a full turn).
    Self SetRelative(bool relative = true) const {
        return Do([&] { DoSetRelative(relative); });
    }
    // Advance by unscaled (real) time instead of game time. For a child of a sequence the
    // sequence's own setting counts.
    Self SetUpdate(bool realtime) const {
        return Do([&] { DoSetRealtime(realtime); });
    }
    Self SetRealtime() const { return SetUpdate(true); }
    // A name used by the per-target operations' id filter (tween::KillById ...).
    Self SetId(std::string_view id) const {
        return Do([&] { DoSetId(id); });
    }

    Self OnStart(TweenCallback fn) const {
        return Do([&] { DoSetCallback(0, std::move(fn)); });
    }
    Self OnUpdate(TweenCallback fn) const {
        return Do([&] { DoSetCallback(1, std::move(fn)); });
    }
    Self OnStepComplete(TweenCallback fn) const {
        return Do([&] { DoSetCallback(2, std::move(fn)); });
    }
    Self OnComplete(TweenCallback fn) const {
        return Do([&] { DoSetCallback(3, std::move(fn)); });
    }
    Self OnKill(TweenCallback fn) const {
        return Do([&] { DoSetCallback(4, std::move(fn)); });
    }

    // Sets the value to `v` now and starts from it (instead of the value the target has when the
    // tween starts). The type must be the tween's value type, except that a float stands for
    // the same value on every axis of a Vec3 tween (a uniform scale); rotation tweens take Euler
    // angles as a Vec3. Not for punches or sequences.
    Self From(float v) const {
        return Do([&] { DoFrom(TweenValueKind::Float, &v); });
    }
    Self From(Vec2 v) const {
        return Do([&] { DoFrom(TweenValueKind::Vec2, &v.x); });
    }
    Self From(Vec3 v) const {
        return Do([&] { DoFrom(TweenValueKind::Vec3, &v.x); });
    }
    Self From(Color v) const {
        return Do([&] { DoFrom(TweenValueKind::Color, &v.r); });
    }
    Self From(Quat v) const {
        return Do([&] { DoFrom(TweenValueKind::Quat, &v.x); });
    }

  protected:
    using TweenHandleBase::TweenHandleBase;

  private:
    template <class F>
    Self Do(F&& f) const {
        f();
        return static_cast<const Self&>(*this);
    }
};

// A handle to one tween (or, converted from a Sequence, to a sequence).
class Tweener : public TweenControls<Tweener> {
  public:
    Tweener() = default;

  private:
    friend class TweenManager;
    friend class Sequence;
    Tweener(uint32_t slot, uint64_t serial) : TweenControls(slot, serial) {}
};

// A handle to a sequence: tweens and callbacks placed on one timeline, played as a whole. The
// sequence owns its children: once added, a child is controlled only through the sequence
// (Kill, Complete, Pause... on the child's own handle are refused with an error line, and the
// per-target operations skip it). Children are added before the sequence first advances; a
// tween that has already started, is in another sequence, or is stale is refused (logged).
class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    operator Tweener() const { return Tweener(slot_, serial_); }

    // At the end of the timeline so far.
    Sequence Append(const Tweener& t) const;
    // At the start time of the last tween appended, joined or inserted (0 if none).
    Sequence Join(const Tweener& t) const;
    // At `atTime` seconds from the start of the sequence (the timeline grows to fit).
    Sequence Insert(float atTime, const Tweener& t) const;
    Sequence AppendInterval(float seconds) const;
    // Shifts everything placed so far later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    // Runs `fn` when the playhead reaches that point, once per pass.
    Sequence AppendCallback(TweenCallback fn) const;
    Sequence InsertCallback(float atTime, TweenCallback fn) const;

  private:
    friend class TweenManager;
    Sequence(uint32_t slot, uint64_t serial) : TweenControls(slot, serial) {}
};

namespace tween {

template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Quat>;

namespace detail {
Tweener MakeValue(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float end, float duration);
Tweener MakeValue(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                  Vec2 end, float duration);
Tweener MakeValue(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  Vec3 end, float duration);
Tweener MakeValue(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                  Color end, float duration);
Tweener MakeValue(Object* target, std::function<Quat()> get, std::function<void(Quat)> set,
                  Quat end, float duration);
}  // namespace detail

// A value tween: from getter() to `end` over `duration` seconds, writing through setter. `T` is
// float, Vec2, Vec3, Color (component-wise) or Quat (spherical interpolation); a plain number
// (1, 0.5) counts as float. `target` is the object whose lifetime bounds the tween (may be null).
template <class T, class Getter, class Setter>
Tweener To(Object* target, Getter&& getter, Setter&& setter, T end, float duration) {
    using V = std::conditional_t<std::is_arithmetic_v<T>, float, T>;
    static_assert(kIsTweenValue<V>,
                  "tween::To: the value must be float, Vec2, Vec3, Color or Quat");
    return detail::MakeValue(target, std::function<V()>(std::forward<Getter>(getter)),
                             std::function<void(V)>(std::forward<Setter>(setter)), V(end),
                             duration);
}

// Transform helpers: the transform is the target. Positions and rotations in world space
// (Move, Rotate) or in the parent's space (Local*); scale is always local.
Tweener Move(Transform* t, Vec3 end, float duration);
Tweener LocalMove(Transform* t, Vec3 end, float duration);
// One axis of the local position; the other two are left to other tweens.
Tweener LocalMoveX(Transform* t, float end, float duration);
Tweener LocalMoveY(Transform* t, float end, float duration);
Tweener LocalMoveZ(Transform* t, float end, float duration);
Tweener Scale(Transform* t, Vec3 end, float duration);
Tweener Scale(Transform* t, float uniformEnd, float duration);
// To Euler angles (degrees): each angle takes the shorter way round (exact for turns about one
// axis); SetRelative() adds the angles instead, so turns beyond 180 degrees are possible.
Tweener Rotate(Transform* t, Vec3 endEuler, float duration);
Tweener LocalRotate(Transform* t, Vec3 endEuler, float duration);

// Punches: a decaying zigzag around the start value, first towards `punch` (an offset), ending
// exactly on the start value. `vibrato` is how many swings it makes per second: the zigzag has
// vibrato x duration legs, at least two (out and back), so (0.2, 0.3 s, 60) buzzes through 18
// legs and (0.5, 0.4 s, 1) goes out once and back. `elasticity` in [0, 1] is how far the swings
// go to the other side of the start value (0: never past it; 1: as far as on the punch side).
Tweener PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tweener PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tweener Punch(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
              Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Runs `fn` after `delay` seconds (a tween without a value). Bound to `target` like any tween.
Tweener DelayedCall(Object* target, float delay, TweenCallback fn);

// An empty sequence, bound to `target` (may be null: then only its children's targets guard it).
Sequence NewSequence(Object* target = nullptr);

// Per-target operations, on every top-level tween created with exactly this target (optionally
// only those with this id). They return how many tweens they touched.
int Kill(const Object* target, bool complete = false);
int KillById(const Object* target, std::string_view id, bool complete = false);
// Complete(target, false): "bring any running animation to its end at once without its end
// steps".
int Complete(const Object* target, bool withCallbacks = true);
int CompleteById(const Object* target, std::string_view id, bool withCallbacks = true);
int Pause(const Object* target);
int Play(const Object* target);
// True while a tween of `target` is alive.
bool IsTweening(const Object* target);
// Every tween of the current engine.
int KillAll(bool complete = false);

}  // namespace tween
}  // namespace eng
