// Tweens: timing, callbacks, loops, eases, punches, handles, lifetime and re-entrant callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tweener;
using eng::Vec3;
namespace tween = eng::tween;

// Gives the value tween test a plain public field that no built-in tween knows about, so it can
// only be driven through a getter and a setter.
struct Probe : eng::Behaviour {
    float Scale = 1;
};

// One tally per callback kind. Assigning {} zeroes them all, which tests use to forget the start
// and update calls made before the action they examine.
struct Counts {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
};

// The callbacks hold a reference to c, so c has to outlive every call the tween may still make.
// Returning the handle lets a test wrap a whole builder chain in Count() and go on using the
// tween.
Tweener Count(Tweener t, Counts& c) {
    return t.OnStart([&c] { ++c.start; })
        .OnUpdate([&c] { ++c.update; })
        .OnStepComplete([&c] { ++c.step; })
        .OnComplete([&c] { ++c.complete; })
        .OnKill([&c] { ++c.kill; });
}

// Members are initialised in declaration order, and that order matters: GameObject::Create() is
// given no engine, so one must already exist, and both t and probe are taken from go.
class TweenTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    eng::GameObject* go = eng::GameObject::Create("Subject");
    eng::Transform* t = go->transform();
    Probe* probe = go->AddComponent<Probe>();

    // Steps by a fixed 1/60 s, so frame counts translate directly into seconds: 30 frames are 0.5
    // s and 15 are 0.25 s, before any time scale.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60.0);
    }
    float X() const { return t->localPosition().x; }
};

TEST_F(TweenTest, OneSecondTweenEndsOnTheSixtiethFrameAndCompletesOnce) {
    Counts c;
    Tweener h = Count(tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear), c);
    Frames(59);
    // Linear easing makes x proportional to time: after 59 of 60 frames it is about 9.8333, still
    // short of the end.
    EXPECT_NEAR(X(), 10 * 59 / 60.0f, 1e-4);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(c.complete, 0);
    // Sixty steps of 1/60 need not add up to exactly 1 in floating point, so this also checks that
    // rounding does not push the finish to a sixty-first frame.
    Frames(1);
    EXPECT_EQ(X(), 10.0f);  // the end value itself
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(c.start, 1);
    // The finishing frame reports an update as well as the completion: 59 updates before it plus
    // its own make 60.
    EXPECT_EQ(c.update, 60);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
    t->SetLocalPosition({3, 0, 0});
    Frames(10);
    EXPECT_EQ(X(), 3.0f);  // a finished tween never writes again
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadAtTheFirstUpdate) {
    Tweener h = tween::LocalMoveX(t, 10, 1.0f);
    t->SetLocalPosition({2, 0, 0});  // before the tween first advances: it starts from here
    Frames(30);
    // OutQuad at t = 0.5 is 0.75.
    EXPECT_NEAR(X(), 2 + 8 * 0.75f, 1e-3);
    EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
}

// Each move may write only its own axis. If one wrote back a whole position remembered from its
// start, it would undo the other's progress; z has no tween and must stay 3.
TEST_F(TweenTest, TweensOnDifferentAxesCreatedInOneFrameCompose) {
    t->SetLocalPosition({1, 2, 3});
    tween::LocalMoveX(t, 5, 0.5f);
    tween::LocalMoveY(t, -5, 0.5f);
    tween::Scale(t, 2.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(t->localPosition(), (Vec3{5, -5, 3}));
    EXPECT_EQ(t->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, CompleteAndKillRunTheCallbacksTheyPromise) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; the
        // handle and the target are passed in instead.
        void (*act)(Tweener, eng::Transform*);
        float x;  // expected value afterwards (5: where it was, 10: the end)
        int update, complete, kill;
    };
    // Every case acts half way, at x = 5. Finishing with callbacks gives one update, one complete
    // and one kill; finishing with false jumps to 10 silently, without even OnKill. A plain kill
    // leaves x at 5 and reports only OnKill.
    const Case cases[] = {
        {"Complete()", [](Tweener h, eng::Transform*) { h.Complete(); }, 10, 1, 1, 1},
        {"Complete(false)", [](Tweener h, eng::Transform*) { h.Complete(false); }, 10, 0, 0, 0},
        {"Kill()", [](Tweener h, eng::Transform*) { h.Kill(); }, 5, 0, 0, 1},
        {"Kill(true)", [](Tweener h, eng::Transform*) { h.Kill(true); }, 10, 1, 1, 1},
        {"tween::Complete(target, false)",
         [](Tweener, eng::Transform* tr) { EXPECT_EQ(tween::Complete(tr, false), 1); }, 10, 0, 0,
         0},
        {"tween::Kill(target)", [](Tweener, eng::Transform* tr) { EXPECT_EQ(tween::Kill(tr), 1); },
         5, 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous case left x at 5 or 10, and the new tween would start from there, so the
        // half-way value would no longer be 5.
        t->SetLocalPosition({});
        Counts c;
        Tweener h = Count(tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear), c);
        Frames(30);
        // Drops the start and the 30 updates counted so far. The callbacks refer to c itself, so
        // they keep counting into the zeroed object.
        c = {};
        k.act(h, t);
        EXPECT_NEAR(X(), k.x, 1e-4);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(c.update, k.update);
        EXPECT_EQ(c.complete, k.complete);
        EXPECT_EQ(c.kill, k.kill);
        // Two more frames show that the ended tween neither moves the target nor reports
        // completion a second time.
        Frames(2);
        EXPECT_NEAR(X(), k.x, 1e-4);
        EXPECT_EQ(c.complete, k.complete);
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStartsFromTheCurrentValue) {
    t->SetLocalPosition({1, 0, 0});
    Counts c;
    // No frame has run, so Complete() itself has to perform the start: it reads the current x of
    // 1, adds the relative 2 to reach 3, and reports OnStart once.
    Count(tween::LocalMove(t, {2, 0, 0}, 1.0f).SetRelative(), c).Complete();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyoCarryLeftoverTime) {
    Counts c;
    Tweener h = Count(
        tween::LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart), c);
    Frames(20);  // 1/3 s: into the second loop by 1/12 s
    EXPECT_EQ(h.CompletedLoops(), 1);
    EXPECT_NEAR(X(), (1 / 3.0f - 0.25f) / 0.25f, 1e-4);
    // Now 45 frames, or 0.75 s, have passed, exactly three loops of 0.25 s.
    Frames(25);
    EXPECT_EQ(X(), 1.0f);
    // Three loops give two step callbacks: the last loop is reported through OnComplete and not as
    // a step.
    EXPECT_EQ(c.step, 2);
    EXPECT_EQ(c.complete, 1);

    // The first part left x at 1. Without this reset the yoyo would run from 1 to 1 and never
    // move.
    t->SetLocalPosition({});
    Counts y;
    Count(tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo), y);
    Frames(45);  // 0.75 s: half way back
    EXPECT_NEAR(X(), 0.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(X(), 0.0f);  // an even number of yoyo loops ends on the start value
    EXPECT_EQ(y.complete, 1);

    Counts inf;
    // A loop count of -1 repeats without end, so OnComplete must not fire however long it runs.
    Tweener forever = Count(tween::LocalMoveY(t, 1, 0.1f).SetLoops(-1), inf);
    Frames(600);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(inf.complete, 0);
    // 600 frames are 10 s, about 100 loops of 0.1 s; the lower bound of 95 leaves room for
    // rounding at the loop ends.
    EXPECT_GE(inf.step, 95);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItIsOver) {
    Counts c;
    Count(tween::LocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f), c);
    Frames(15);
    t->SetLocalPosition({4, 0, 0});  // during the delay: the tween will start from here
    // Frame 30 is the end of the 0.5 s delay: the tween has started but has no running time yet,
    // so x is still the 4 set during the delay.
    Frames(15);
    EXPECT_EQ(c.start, 1);
    EXPECT_NEAR(X(), 4.0f, 1e-4);
    // Half of the 0.5 s move: 4 + (10 - 4) * 0.5 = 7.
    Frames(15);
    EXPECT_NEAR(X(), 7.0f, 1e-3);
    Frames(15);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeTweensFreeze) {
    Tweener game = tween::LocalMoveX(t, 1, 1.0f);
    Tweener real = tween::LocalMoveY(t, 1, 1.0f).SetRealtime();
    // SetUpdate(true) puts the delayed call on real time, as SetRealtime() does for the move
    // above, so it also finishes while the game clock stands still.
    Tweener delayed = tween::DelayedCall(go, 0.5f, [] {}).SetUpdate(true);
    engine.time().SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(t->localPosition().y, 1.0f);
    EXPECT_FALSE(real.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    engine.time().SetTimeScale(2);
    // At time scale 2, 30 frames are one full game second, which is the whole length of the tween
    // that was frozen until now.
    Frames(30);
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, PunchOscillatesAroundTheStartAndEndsExactlyOnIt) {
    t->SetLocalScale(1.0f);
    // Both extremes begin at the resting scale, so a swing that stays on one side leaves the other
    // value at exactly 1. The callback reads the scale back from the transform, which already
    // holds this update's value.
    float lo = 1, hi = 1;
    Tweener h = tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 60, 0.0f).OnUpdate([&] {
        lo = std::min(lo, t->localScale().x);
        hi = std::max(hi, t->localScale().x);
    });
    // 18 frames are 0.3 s, the whole punch, so the scale must be back on its start value exactly
    // and not just close to it.
    Frames(18);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1}));
    EXPECT_GE(lo, 1.0f);  // elasticity 0: never below the start
    EXPECT_NEAR(hi, 1.2f, 0.02f);

    // Elasticity 1 swings to the other side too (4 legs: out, back past the start, out, back).
    lo = hi = 1;
    tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 1.0f).OnUpdate([&] {
        lo = std::min(lo, t->localScale().x);
        hi = std::max(hi, t->localScale().x);
    });
    Frames(60);
    EXPECT_LT(lo, 0.9f);
    EXPECT_NEAR(hi, 1.5f, 0.02f);
    EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrSpinWhenRelative) {
    t->SetLocalEulerAngles({0, 0, -40});
    float maxAbsZ = 0;
    tween::LocalRotate(t, {0, 0, 0}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        float z = t->localEulerAngles().z;
        // The angle may be read back in the range 0 to 360, where -40 appears as 320. Folding it
        // gives 320 - 360 = -40, so the maximum measures the distance from zero.
        if (z > 180) z -= 360;
        maxAbsZ = std::max(maxAbsZ, std::fabs(z));
    });
    Frames(30);
    // The long way round would pass through 180 degrees, far beyond the 40 degrees it starts from.
    EXPECT_LE(maxAbsZ, 40.01f);
    EXPECT_NEAR(t->localEulerAngles().z, 0, 1e-3);

    // As an absolute target, 360 degrees is the same orientation as 0 and would produce no motion.
    // Relative makes it a full turn, which is at 180 degrees after half of its 1 s.
    tween::LocalRotate(t, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetRelative();
    Frames(30);
    EXPECT_NEAR(t->localEulerAngles().y, 180, 0.01);
}

TEST_F(TweenTest, ValueTweensBindAnyField) {
    // Value tweens take a target, a getter, a setter, the end value and the duration. The start
    // comes from the getter: from 1 to 0.25, half way is 1 - 0.75 * 0.5 = 0.625.
    Tweener h = tween::To(
                    probe, [this] { return probe->Scale; }, [this](float v) { probe->Scale = v; },
                    0.25f, 1.0f)
                    .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(probe->Scale, 0.625f, 1e-4);
    Frames(30);
    EXPECT_EQ(probe->Scale, 0.25f);
    EXPECT_FALSE(h.IsActive());

    // This tween has no target object and works on a local variable through references, so color
    // must stay in scope until the 30 frames below have finished it.
    eng::Color color = eng::Color::White();
    tween::To(
        nullptr, [&] { return color; }, [&](eng::Color c) { color = c; },
        eng::Color::White().WithAlpha(0), 0.5f)
        .SetEase(Ease::InCubic)
        .From(eng::Color{1, 0, 0, 1});
    EXPECT_EQ(color, (eng::Color{1, 0, 0, 1}));  // From() applies at once
    Frames(30);
    EXPECT_EQ(color, (eng::Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5, or NAN to skip
    };
    // Values follow from the curve formulas: InCubic at 0.5 is 0.5 cubed, 0.125, and OutCubic
    // mirrors it as 1 - 0.125 = 0.875. The InOut curves all pass through 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, NAN},
        {Ease::OutExpo, NAN},
        {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f},
        {Ease::InBack, NAN},
        {Ease::OutBack, NAN},
        {Ease::InOutBack, 0.5f},
        {Ease::InElastic, NAN},
        {Ease::OutElastic, NAN},
        {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, NAN},
        {Ease::OutBounce, NAN},
        {Ease::InOutBounce, 0.5f},
    };
    // Ties the number of rows to the position of InOutBounce in the enum, so an ease inserted
    // before it does not compile until it gets a row here.
    static_assert(std::size(cases) == size_t(Ease::InOutBounce) + 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(eng::EaseName(k.ease));
        EXPECT_EQ(eng::EvaluateEase(k.ease, 0), 0.0f);
        EXPECT_EQ(eng::EvaluateEase(k.ease, 1), 1.0f);
        if (!std::isnan(k.half)) {
            EXPECT_NEAR(eng::EvaluateEase(k.ease, 0.5f), k.half, 1e-5);
        }
        // No jumps: neighbouring samples stay close (the steepest curves move < 0.1 per 1/1000).
        float prev = 0, lo = 0, hi = 1;
        for (int i = 1; i <= 1000; ++i) {
            float v = eng::EvaluateEase(k.ease, i / 1000.0f);
            EXPECT_LT(std::fabs(v - prev), 0.1f) << "at " << i;
            prev = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Relies on the Back and Elastic eases standing next to each other in the enum. The
        // comparison works both ways: these must leave the range 0 to 1, and the others, Bounce
        // included, must stay inside it to within 0.001.
        bool overshoots = k.ease >= Ease::InBack && k.ease <= Ease::InOutElastic;
        EXPECT_EQ(overshoots, lo < -1e-3f || hi > 1 + 1e-3f);
    }
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    auto* other = eng::GameObject::Create("Other");
    eng::Transform* ot = other->transform();
    Counts c;
    Tweener h = Count(tween::LocalMove(ot, {5, 5, 5}, 1.0f), c);
    Tweener delayed = Count(tween::DelayedCall(other, 0.5f, [] {}), c);
    Frames(10);
    c = {};
    eng::GameObject::Destroy(other);  // from now on the tweens leave it alone
    // Runs well past both planned ends, 1 s for the move and 0.5 s for the delayed call, so a
    // surviving tween would have had time to report.
    Frames(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(c.update + c.complete + c.kill, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateTweens) {
    // The running tween kills itself from OnUpdate: it stops at once.
    int updates = 0;
    // The handle is declared before the tween is built because the callback captures it by
    // reference and reads it only when it runs, after the assignment.
    Tweener self;
    self = tween::LocalMoveX(t, 10, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());

    // OnUpdate completes its own tween: end value, one OnComplete.
    int completes = 0;
    Tweener jump;
    // Complete() normally fires OnUpdate itself, and here it is called from inside OnUpdate. The
    // single OnComplete checked below shows that this nesting does not finish the tween twice.
    jump = tween::LocalMoveY(t, 7, 1.0f).OnUpdate([&] { jump.Complete(); }).OnComplete([&] {
        ++completes;
    });
    Frames(2);
    EXPECT_EQ(t->localPosition().y, 7.0f);
    EXPECT_EQ(completes, 1);

    // A callback kills a tween that comes later in this update: that one does not advance.
    Tweener later;
    // Created first so that it runs before the move in the same update. It reads later through a
    // reference, so it sees the handle assigned on the next line.
    tween::DelayedCall(nullptr, 0, [&] { later.Kill(); });
    later = tween::LocalMoveZ(t, 9, 1.0f);
    Frames(1);
    EXPECT_EQ(t->localPosition().z, 0.0f);

    // OnComplete chains the next move; it starts advancing in the next update.
    t->SetLocalPosition({});
    Tweener next;
    tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        next = tween::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_TRUE(next.IsActive());
    Frames(15);
    EXPECT_NEAR(X(), 1.5f, 1e-4);

    // Restarting from the last OnUpdate wins over the completion of that same update.
    int restarts = 0, ends = 0;
    // The chained move still has 15 frames to run on x, so this part checks callback counts and
    // the handle's state, not the position.
    Tweener again;
    again = tween::LocalMoveX(t, 1, 0.25f)
                .OnUpdate([&] {
                    // The elapsed test holds only in the last update, and the counter is touched
                    // only then, so the tween restarts once and its second run may complete.
                    if (again.Elapsed() >= 0.25f && restarts++ == 0) again.Restart();
                })
                .OnComplete([&] { ++ends; });
    Frames(15);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(again.IsActive());
    Frames(15);
    EXPECT_EQ(ends, 1);

    // A callback may replace itself while it runs.
    int first = 0, second = 0;
    Tweener swap;
    // Frame 1 runs the first callback, which installs the second; frames 2 and 3 run the second.
    // The replacement does not also run in the update that installed it.
    swap = tween::LocalMoveZ(t, 1, 1.0f).OnUpdate([&] {
        ++first;
        swap.OnUpdate([&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TweenTest, HandlesGoStaleAndNeverReachAnotherTween) {
    Tweener none;
    EXPECT_FALSE(none);
    none.Kill();  // nothing to do, nothing breaks
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete([] {});

    Tweener old = tween::LocalMoveX(t, 1, 0.1f);
    Frames(10);
    EXPECT_FALSE(old);
    // The freed slot is recycled; the old handle must not control its new tenant.
    Tweener fresh = tween::LocalMoveX(t, 5, 1.0f);
    // Proves that the slot really was reused. Without that, the calls on the old handle below
    // would show nothing about handles sharing a slot.
    EXPECT_EQ(fresh.slot(), old.slot());
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());

    // A handle that outlives its engine is stale in the next one.
    Tweener orphan;
    {
        // A second engine lives inside the first, and the object created here belongs to its
        // scope. After the block the outer engine's tween must still be reachable through its
        // handle.
        eng::Engine inner{eng::EngineConfig{}};
        auto* g = eng::GameObject::Create("Inner");
        orphan = tween::LocalMoveX(g->transform(), 1, 10.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, PauseRestartAndPerTargetFilters) {
    Tweener h = tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetId("move");
    tween::LocalMoveY(t, 10, 10.0f).SetId("lift");
    Frames(30);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Without the pause these 30 frames would have carried x from 5 to the end value of 10.
    Frames(30);
    EXPECT_NEAR(X(), 5, 1e-3);
    h.Play();
    h.Restart();
    // Checked before any frame runs: Restart() writes the start value back immediately instead of
    // waiting for the next update.
    EXPECT_EQ(X(), 0.0f);  // rewound to its start value
    Frames(15);
    EXPECT_NEAR(X(), 2.5f, 1e-3);

    // Only the tween with this id goes, so the move on x survives and is the single tween that
    // Kill(t) finds below.
    EXPECT_EQ(tween::KillById(t, "lift"), 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(tween::IsTweening(t));
    EXPECT_EQ(tween::Kill(t), 1);
    EXPECT_FALSE(tween::IsTweening(t));
    EXPECT_EQ(tween::Kill(go), 0);  // per-target means exactly that target
}

TEST_F(TweenTest, ClearDropsEverythingWithoutCallbacks) {
    Counts c;
    Count(tween::LocalMoveX(t, 1, 1.0f), c);
    Count(tween::DelayedCall(nullptr, 1, [] {}), c);
    Frames(1);
    c = {};
    engine.tweens().Clear();
    // Unlike Kill(), which reports OnKill, Clear() is silent; it also gives up the slots
    // themselves, not just the active tweens in them.
    EXPECT_EQ(c.kill + c.complete, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    EXPECT_EQ(engine.tweens().slotCount(), 0u);
}

}  // namespace
