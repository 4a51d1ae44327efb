/*
 * Gives callers handles to tweens whose records live in the current TweenManager. A factory checks
 * its target, has the manager create a record, fills in duration and plugin or callback, and
 * returns a handle; each later call on that handle looks the record up again by slot and serial,
 * and does nothing or returns a zero value when it is gone. Settings and pausing write to the
 * record directly, while killing, completing, restarting and sequence building go through the
 * manager. The functions per target skip handles and have the manager walk its records.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using tween_internal::Core;
using tween_internal::EulerPlugin;
using tween_internal::PunchPlugin;
using tween_internal::ValuePlugin;

namespace {

// `m` may come back null, but a non-null result implies a non-null manager, so callers test only
// the record before they use `m`. The pointer is looked up anew in each call and not kept.
Core* Lookup(const TweenHandleBase& h, TweenManager*& m) {
    m = TweenManager::Current();
    return m ? m->Find(h.slot(), h.serial()) : nullptr;
}

Core* Lookup(const TweenHandleBase& h) {
    TweenManager* m;
    return Lookup(h, m);
}

// Controls act on whole sequences; a child's own handle only reads.
bool IsChild(const Core& c, const char* what) {
    // The test comes before the log line, so only a refused control is reported. Callers look the
    // record up first, which keeps controls on a dead handle silent.
    if (!c.inSequence) return false;
    Log::Error("tween: ", what, " on a tween inside a sequence is ignored; control the sequence");
    return true;
}

}  // namespace

// ------------------------------------------------------------------ handles

bool TweenHandleBase::IsActive() const {
    return Lookup(*this) != nullptr;
}

// Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
bool TweenHandleBase::IsPlaying() const {
    TweenManager* m;
    Core* c = Lookup(*this, m);
    // A child plays while its outermost sequence does.
    return c && !m->RootOf(*c).paused;
}

// Zero also stands for a dead handle; IsActive tells the two apart.
float TweenHandleBase::Elapsed() const {
    Core* c = Lookup(*this);
    return c ? float(c->position) : 0.0f;
}

float TweenHandleBase::Duration() const {
    TweenManager* m;
    Core* c = Lookup(*this, m);
    return c ? float(m->DurationOf(*c)) : 0.0f;
}

int TweenHandleBase::CompletedLoops() const {
    Core* c = Lookup(*this);
    return c ? c->completedLoops : 0;
}

void TweenHandleBase::Kill(bool complete) const {
    TweenManager* m;
    if (Core* c = Lookup(*this, m); c && !IsChild(*c, "Kill")) m->Kill(*c, complete);
}

void TweenHandleBase::Complete(bool withCallbacks) const {
    TweenManager* m;
    if (Core* c = Lookup(*this, m); c && !IsChild(*c, "Complete")) m->Complete(*c, withCallbacks);
}

// Pausing is only a flag on the record, so no manager call is needed. A child is refused because
// IsPlaying goes by the flag of its outermost sequence, not by its own.
void TweenHandleBase::Pause() const {
    if (Core* c = Lookup(*this); c && !IsChild(*c, "Pause")) c->paused = true;
}

void TweenHandleBase::Play() const {
    if (Core* c = Lookup(*this); c && !IsChild(*c, "Play")) c->paused = false;
}

void TweenHandleBase::Restart() const {
    TweenManager* m;
    if (Core* c = Lookup(*this, m); c && !IsChild(*c, "Restart")) m->Restart(*c);
}

// The DoSet functions have no IsChild check, so a tween can still be configured through its own
// handle after it joined a sequence. Curve and parameters are replaced together, so an overshoot
// meant for the former curve does not linger.
void TweenHandleBase::DoSetEase(Ease e, EaseParams p) const {
    if (Core* c = Lookup(*this)) {
        c->ease = e;
        c->easeParams = p;
    }
}

void TweenHandleBase::DoSetDelay(float seconds) const {
    // The order of the arguments matters for NaN: std::max returns its first argument when the
    // comparison is false, so NaN becomes 0 just like a negative delay.
    if (Core* c = Lookup(*this)) c->delay = std::max(0.0f, seconds);
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) const {
    Core* c = Lookup(*this);
    if (!c) return;
    // After these two lines the count is either positive or exactly -1, meaning endless. A call
    // with -5 stores -1 on a lone tween, but logs and stores 1 on a child, since an endless child
    // would leave its sequence without an end.
    if (loops == 0) loops = 1;
    if (loops < 0) loops = -1;
    if (loops < 0 && c->inSequence) {
        Log::Error("tween: infinite loops inside a sequence play once");
        loops = 1;
    }
    c->loops = loops;
    c->loopType = type;
}

void TweenHandleBase::DoSetRelative(bool relative) const {
    if (Core* c = Lookup(*this)) c->relative = relative;
}

void TweenHandleBase::DoSetRealtime(bool realtime) const {
    if (Core* c = Lookup(*this)) c->realtime = realtime;
}

void TweenHandleBase::DoSetId(std::string_view id) const {
    if (Core* c = Lookup(*this)) c->id.assign(id);
}

void TweenHandleBase::DoSetCallback(int which, TweenCallback fn) const {
    // Guards the array index. Each slot holds one callback, so setting it again replaces the
    // earlier one.
    if (which < 0 || which >= tween_internal::kCallbackCount) return;
    if (Core* c = Lookup(*this)) c->callbacks[which] = std::move(fn);
}

void TweenHandleBase::DoFrom(TweenValueKind kind, const float* values) const {
    Core* c = Lookup(*this);
    if (!c) return;
    tween_internal::Plugin* p = c->plugin();
    // A sequence has no value of its own, and a delayed call has no plugin; both are refused
    // before `p` is used.
    if (c->isSequence || !p) {
        Log::Error("tween: From() needs a value tween");
        return;
    }
    // Silent, unlike the mismatch below: losing the target is an ordinary event in a tween's life,
    // not a mistake in the call.
    if (c->targetLost()) return;
    if (!p->SetFrom(kind, values))
        Log::Error("tween: From() value does not match this tween's value type");
}

// ------------------------------------------------------------------ sequences

namespace {

Sequence AddChild(const Sequence& self, const Tweener& t, const char* what,
                  double (*place)(const Core& seq, double at), double at) {
    TweenManager* m;
    Core* s = Lookup(self, m);
    if (!s) return self;
    Core* c = m->Find(t);
    if (!c) {
        Log::Error("tween: ", what, " of a tween that is not alive is ignored");
        return self;
    }
    // The start time is computed before the call, from the sequence as it was without the new
    // child. The empty last argument is the callback, which a child entry does not use.
    m->AddToSequence(*s, c, place(*s, at), {});
    return self;
}

}  // namespace

Sequence Sequence::Append(const Tweener& t) const {
    return AddChild(
        *this, t, "Append", [](const Core& s, double) { return s.duration; }, 0);
}

Sequence Sequence::Join(const Tweener& t) const {
    return AddChild(
        *this, t, "Join", [](const Core& s, double) { return s.lastStart; }, 0);
}

Sequence Sequence::Insert(float atTime, const Tweener& t) const {
    return AddChild(
        *this, t, "Insert", [](const Core&, double at) { return at; }, atTime);
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenManager* m;
    if (Core* s = Lookup(*this, m)) m->AppendInterval(*s, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenManager* m;
    if (Core* s = Lookup(*this, m)) m->PrependInterval(*s, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback fn) const {
    TweenManager* m;
    // A null record makes this entry a callback instead of a child. It is placed at the sequence's
    // present duration, so it follows what has been added so far.
    if (Core* s = Lookup(*this, m)) m->AddToSequence(*s, nullptr, s->duration, std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, TweenCallback fn) const {
    TweenManager* m;
    if (Core* s = Lookup(*this, m)) m->AddToSequence(*s, nullptr, atTime, std::move(fn));
    return *this;
}

// ------------------------------------------------------------------ factories

namespace tween {
namespace {

// A new record for `target`, or null (logged) when there is no engine or the target is gone.
Core* NewCore(Object* target, bool isSequence, const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Error("tween: ", what, " without an engine is ignored");
        return nullptr;
    }
    // A null target passes and gives a tween tied to no object; only a non-null target must be
    // alive, which the conversion to Ref tests. Functions that need a transform must therefore
    // reject null themselves before they come here.
    if (target && !Ref<Object>(target)) {
        Log::Error("tween: ", what, " on an object that is not alive in a scene is ignored");
        return nullptr;
    }
    return &m->Create(target, isSequence);
}

// Builds a tween that changes a value: P's constructor takes `args` after the record has its
// duration. A negative or NaN duration becomes 0. Current() needs no null check at the end,
// because NewCore has already failed without a manager.
template <class P, class... Args>
Tweener MakeTweener(Object* target, float duration, const char* what, Args&&... args) {
    Core* c = NewCore(target, false, what);
    if (!c) return {};
    c->duration = std::max(0.0f, duration);
    c->EmplacePlugin<P>(std::forward<Args>(args)...);
    return TweenManager::Current()->HandleOf(*c);
}

template <class T>
Tweener MakeValueTween(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                       float duration) {
    // Calling an empty std::function throws, so missing accessors are refused here, before a
    // record exists, rather than when the tween first uses them.
    if (!get || !set) {
        Log::Error("tween: To() needs a getter and a setter");
        return {};
    }
    return MakeTweener<ValuePlugin<T>>(target, duration, "To", std::move(get), std::move(set), end);
}

Tweener NoTransform(const char* what) {
    Log::Error("tween: ", what, " without a transform is ignored");
    return {};
}

}  // namespace

namespace detail {
// These overloads are the only way from outside into the template above, one per value type. A new
// type needs its own overload here as well as a ValuePlugin that can handle it.
Tweener MakeValue(Object* target, std::function<float()> get, std::function<void(float)> set,
                  float end, float duration) {
    return MakeValueTween(target, std::move(get), std::move(set), end, duration);
}
Tweener MakeValue(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                  Vec2 end, float duration) {
    return MakeValueTween(target, std::move(get), std::move(set), end, duration);
}
Tweener MakeValue(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  Vec3 end, float duration) {
    return MakeValueTween(target, std::move(get), std::move(set), end, duration);
}
Tweener MakeValue(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                  Color end, float duration) {
    return MakeValueTween(target, std::move(get), std::move(set), end, duration);
}
Tweener MakeValue(Object* target, std::function<Quat()> get, std::function<void(Quat)> set,
                  Quat end, float duration) {
    return MakeValueTween(target, std::move(get), std::move(set), end, duration);
}
}  // namespace detail

// The accessors capture the bare pointer, so they may run only while the transform lives. Passing
// the same `t` as the target ties the record to it, which is what lets targetLost() be asked
// before they are used, as DoFrom does.
Tweener Move(Transform* t, Vec3 end, float duration) {
    if (!t) return NoTransform("Move");
    return MakeTweener<ValuePlugin<Vec3>>(
        t, duration, "Move", std::function<Vec3()>([t] { return t->position(); }),
        std::function<void(Vec3)>([t](Vec3 v) { t->SetPosition(v); }), end);
}

Tweener LocalMove(Transform* t, Vec3 end, float duration) {
    if (!t) return NoTransform("LocalMove");
    return MakeTweener<ValuePlugin<Vec3>>(
        t, duration, "LocalMove", std::function<Vec3()>([t] { return t->localPosition(); }),
        std::function<void(Vec3)>([t](Vec3 v) { t->SetLocalPosition(v); }), end);
}

namespace {
float AxisOf(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Tweens one component of the local position. The axis is a template argument because the lambdas
// then need to capture only `t`.
template <int Axis>
Tweener LocalMoveAxis(Transform* t, float end, float duration, const char* what) {
    if (!t) return NoTransform(what);
    return MakeTweener<ValuePlugin<float>>(
        t, duration, what, std::function<float()>([t] { return AxisOf(t->localPosition(), Axis); }),
        std::function<void(float)>([t](float v) {
            // The position is read afresh on each call and only one component replaced, so X, Y
            // and Z tweens can run on one transform together. Writing 5 on X over (1, 2, 3) gives
            // (5, 2, 3); a vector saved at the start would undo the other axes.
            Vec3 p = t->localPosition();
            (Axis == 0 ? p.x : Axis == 1 ? p.y : p.z) = v;
            t->SetLocalPosition(p);
        }),
        end);
}
}  // namespace

Tweener LocalMoveX(Transform* t, float end, float duration) {
    return LocalMoveAxis<0>(t, end, duration, "LocalMoveX");
}
Tweener LocalMoveY(Transform* t, float end, float duration) {
    return LocalMoveAxis<1>(t, end, duration, "LocalMoveY");
}
Tweener LocalMoveZ(Transform* t, float end, float duration) {
    return LocalMoveAxis<2>(t, end, duration, "LocalMoveZ");
}

Tweener Scale(Transform* t, Vec3 end, float duration) {
    if (!t) return NoTransform("Scale");
    return MakeTweener<ValuePlugin<Vec3>>(
        t, duration, "Scale", std::function<Vec3()>([t] { return t->localScale(); }),
        std::function<void(Vec3)>([t](Vec3 v) { t->SetLocalScale(v); }), end);
}

// All three axes head for the same end value, even from an uneven scale. The null check is left to
// the overload called.
Tweener Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// The end stays in Euler angles while the accessors use quaternions. As a quaternion a full turn
// is the same rotation as none, so converting here would lose it before EulerPlugin sees it.
Tweener Rotate(Transform* t, Vec3 endEuler, float duration) {
    if (!t) return NoTransform("Rotate");
    return MakeTweener<EulerPlugin>(
        t, duration, "Rotate", std::function<Quat()>([t] { return t->rotation(); }),
        std::function<void(Quat)>([t](Quat q) { t->SetRotation(q); }), endEuler);
}

Tweener LocalRotate(Transform* t, Vec3 endEuler, float duration) {
    if (!t) return NoTransform("LocalRotate");
    return MakeTweener<EulerPlugin>(
        t, duration, "LocalRotate", std::function<Quat()>([t] { return t->localRotation(); }),
        std::function<void(Quat)>([t](Quat q) { t->SetLocalRotation(q); }), endEuler);
}

namespace {
// Legs of the punch's zigzag: `vibrato` per second, at least out and back.
int PunchSegments(int vibrato, float duration) {
    // 10 per second over 0.5 s gives 5 legs; over 0.1 s it gives 1, raised to 2. Negative inputs
    // count as 0 and also end at 2, and the upper bound keeps the result within int.
    long n = std::lround(double(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    return int(std::clamp(n, 2L, 100000L));
}
}  // namespace

Tweener Punch(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
              Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!getter || !setter) {
        Log::Error("tween: Punch() needs a getter and a setter");
        return {};
    }
    Tweener h =
        MakeTweener<PunchPlugin>(target, duration, "Punch", std::move(getter), std::move(setter),
                                 punch, PunchSegments(vibrato, duration), elasticity);
    // The legs are laid out over the tween's progress, so another curve would make them run at
    // uneven speed. A caller can still choose one on the returned handle.
    return h.SetEase(Ease::Linear);
}

Tweener PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return NoTransform("PunchScale");
    return Punch(
        t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, punch, duration,
        vibrato, elasticity);
}

Tweener PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return NoTransform("PunchPosition");
    return Punch(
        t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, punch,
        duration, vibrato, elasticity);
}

// A tween without plugin or duration setting: the delay is the wait, and `fn` sits in the
// completion slot. Setting another completion callback on the handle therefore replaces `fn`.
Tweener DelayedCall(Object* target, float delay, TweenCallback fn) {
    Core* c = NewCore(target, false, "DelayedCall");
    if (!c) return {};
    c->delay = std::max(0.0f, delay);
    c->callbacks[tween_internal::kOnComplete] = std::move(fn);
    return TweenManager::Current()->HandleOf(*c);
}

Sequence NewSequence(Object* target) {
    Core* c = NewCore(target, true, "NewSequence");
    if (!c) return {};
    return TweenManager::Current()->SequenceOf(*c);
}

// ------------------------------------------------------------------ per target

namespace {
// Runs `fn` on the records the manager matches to `target`, and passes its count on; 0 without an
// engine. A null `id` means no filtering by id, which is why it is a pointer and not a plain view.
int EachOf(const Object* target, const std::string_view* id,
           const std::function<void(TweenManager&, Core&)>& fn) {
    TweenManager* m = TweenManager::Current();
    if (!m) return 0;
    return m->ForTarget(target, id, [&](Core& c) { fn(*m, c); });
}
}  // namespace

int Kill(const Object* target, bool complete) {
    // Records are ended while ForTarget is still walking them, so that walk has to cope with
    // tweens going away under it. The same holds for Complete and KillAll.
    return EachOf(target, nullptr, [&](TweenManager& m, Core& c) { m.Kill(c, complete); });
}

int KillById(const Object* target, std::string_view id, bool complete) {
    return EachOf(target, &id, [&](TweenManager& m, Core& c) { m.Kill(c, complete); });
}

int Complete(const Object* target, bool withCallbacks) {
    return EachOf(target, nullptr, [&](TweenManager& m, Core& c) { m.Complete(c, withCallbacks); });
}

int CompleteById(const Object* target, std::string_view id, bool withCallbacks) {
    return EachOf(target, &id, [&](TweenManager& m, Core& c) { m.Complete(c, withCallbacks); });
}

int Pause(const Object* target) {
    // The lambda reports nothing back, so tweens that were already paused are not told apart in
    // the returned number.
    return EachOf(target, nullptr, [](TweenManager&, Core& c) { c.paused = true; });
}

int Play(const Object* target) {
    return EachOf(target, nullptr, [](TweenManager&, Core& c) { c.paused = false; });
}

// Uses the count alone, with nothing done to the records. Play relies on the same walk to reach
// paused tweens, so a paused one counts as tweening too.
bool IsTweening(const Object* target) {
    return EachOf(target, nullptr, [](TweenManager&, Core&) {}) > 0;
}

int KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m) return 0;
    // ForEach takes no target, so tweens made with a null target are covered as well.
    return m->ForEach([&](Core& c) { m->Kill(c, complete); });
}

}  // namespace tween
}  // namespace eng
