// Sequences: placement on the timeline, callbacks, loops, control as a whole, ownership of the
// children, lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tweener;
using eng::Vec3;
namespace tween = eng::tween;

class SequenceTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the engine exists before the object is created
    // and is destroyed after the plain members below it. Keep it first.
    eng::Engine engine{eng::EngineConfig{}};
    eng::GameObject* go = eng::GameObject::Create("Subject");
    eng::Transform* t = go->transform();
    float alpha = 1;
    int frame = 0;
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The counter goes up before the tick, so a callback that runs in the nth tick logs n.
            // At 60 ticks a second, a time in seconds times 60 gives the expected frame.
            ++frame;
            engine.Tick(1.0 / 60.0);
        }
    }
    // The getter lets the tween read alpha when it starts instead of when it is built. Both
    // lambdas hold this, so the tween must not outlive the fixture.
    Tweener Fade(float to, float duration) {
        return tween::To(
            go, [this] { return alpha; }, [this](float v) { alpha = v; }, to, duration);
    }
    // Logs "<what>@<frame>".
    eng::TweenCallback Note(std::string what) {
        // The label is copied into the callback, while frame is read when the callback runs, so
        // the log shows the time of the call.
        return [this, what] { log.push_back(what + "@" + std::to_string(frame)); };
    }
};

TEST_F(SequenceTest, InsertedTweensStartAtTheirTimeFromTheValueTheyFindThere) {
    // The floating tip: pop, rise from 0.18 s, fade from 0.6 s.
    t->SetLocalScale(0.0f);
    Sequence s = tween::NewSequence(go);
    s.Append(tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::Linear))
        .Insert(0.18f, tween::LocalMoveY(t, 2, 0.6f).SetEase(Ease::Linear))
        .Insert(0.6f, Fade(0, 0.6f).SetEase(Ease::Linear))
        .OnComplete(Note("done"));
    // The length is the latest end of any part: the scale ends at 0.3 s, the rise at 0.78 s and
    // the fade at 1.2 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.2f);
    Frames(6);
    EXPECT_NEAR(t->localScale().x, 0.1f / 0.3f, 1e-4);
    t->SetLocalPosition({0, 1, 0});  // the rise has not started: it will start from y = 1
    Frames(24);                      // 0.5 s
    // After 30 frames the rise is 0.32 s into its 0.6 s, so y is 1 + 0.533 on the way from 1 to 2.
    // Had it taken its start value when it was inserted, y would be about 1.07.
    EXPECT_NEAR(t->localPosition().y, 1 + (0.5f - 0.18f) / 0.6f, 1e-3);
    EXPECT_EQ(alpha, 1.0f);
    Frames(18);  // 0.8 s
    EXPECT_NEAR(alpha, 1 - 0.2f / 0.6f, 1e-3);
    Frames(24);  // 1.2 s
    EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(t->localPosition().y, 2.0f);
    EXPECT_EQ(alpha, 0.0f);
    // 1.2 s is 72 frames, and completing also ends the sequence, so the handle turns inactive.
    EXPECT_EQ(log, (std::vector<std::string>{"done@72"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksRunInTimeOrder) {
    Sequence s = tween::NewSequence();
    s.Append(tween::LocalMoveX(t, 1, 0.5f).OnComplete(Note("A")))
        .Join(tween::LocalMoveY(t, 1, 0.25f).OnComplete(Note("B")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("c1"))
        .Append(tween::LocalMoveZ(t, 1, 0.25f).OnComplete(Note("C")))
        .InsertCallback(0.1f, Note("c0"))
        .OnComplete(Note("seq"));
    // A and B start together at 0, the interval runs from 0.5 to 0.75 s, and C takes the last 0.25
    // s. Join and InsertCallback do not lengthen the sequence here.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(70);
    // c0 was added last but runs first, because order follows time. At frame 60 the child
    // completes before its sequence, and the ten extra frames show that nothing fires again.
    EXPECT_EQ(log, (std::vector<std::string>{"c0@6", "B@15", "A@30", "c1@45", "C@60", "seq@60"}));
    EXPECT_EQ(t->localPosition(), (Vec3{1, 1, 1}));
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRunCallbacksEveryPass) {
    // The drag hint: pop the hand, then glide and fade together; start again when done.
    int passes = 0;
    Sequence s = tween::NewSequence(go);
    // A callback at time 0 belongs to every pass, including the first, where it runs in the first
    // tick and not while the sequence is being built.
    s.InsertCallback(0,
                     [&] {
                         ++passes;
                         alpha = 1;
                     })
        .Append(tween::Scale(t, 1.0f, 0.6f).From(0.0f).SetEase(Ease::OutBack))
        .Append(tween::LocalMoveX(t, 100, 2.0f).SetEase(Ease::OutCubic))
        .Join(Fade(0, 2.0f).SetEase(Ease::InCubic))
        .SetLoops(-1, LoopType::Restart);
    // From applies its start value at once, so the hand is hidden before any tick has run.
    EXPECT_EQ(t->localScale().x, 0.0f);
    Frames(1);
    EXPECT_EQ(passes, 1);
    // One pass lasts 0.6 + 2.0 = 2.6 s, which is 156 frames, so frame 156 ends the first pass and
    // opens the second.
    Frames(155);  // 2.6 s: the second pass has just begun
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(s.CompletedLoops(), 1);
    EXPECT_LT(t->localScale().x, 0.1f);
    // The glide has not begun in this pass, yet x is already back at 0: a restart rewinds all
    // children, including those that start later.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(alpha, 1.0f);
    Frames(120);
    // At frame 276, or 4.6 s, the second pass is 1.4 s into its 2 s glide. OutCubic at 0.7 gives 1
    // - 0.3 cubed = 0.973, so x is about 97.3.
    EXPECT_NEAR(t->localPosition().x, 100 * (1 - std::pow(1 - (4.6f - 2.6f - 0.6f) / 2, 3.0f)),
                0.1);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToTheStart) {
    Sequence s = tween::NewSequence(go);
    s.Append(tween::LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(tween::LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    Frames(45);  // 0.75 s: on the way back, half through the y move
    // The backward pass is 0.25 s old, so the timeline stands at 0.25 s, where the two moves meet:
    // x is at its end and y is back at its start.
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4);
    Frames(6);
    // Frame 51 is 0.85 s, which puts the timeline at 0.15 s of the 0.25 s x move, so x is 0.6.
    EXPECT_NEAR(t->localPosition().x, 0.6f, 1e-3);
    Frames(9);
    EXPECT_EQ(t->localPosition(), (Vec3{0, 0, 0}));
    // The completion callback runs once, after both passes of 0.5 s, and not at the turn.
    EXPECT_EQ(log, (std::vector<std::string>{"done@60"}));
}

TEST_F(SequenceTest, CompleteAndKillActOnTheWholeSequence) {
    struct Case {
        const char* name;
        void (*act)(const Sequence&);
        Vec3 position;
        std::vector<std::string> log;
    };
    // Complete(false) jumps to the end state without running a single callback, kill callbacks
    // included. Complete() runs what was left in time order, then the kill callbacks, children
    // before the sequence. Kill() leaves the values where they are and runs only the kill
    // callbacks.
    const Case cases[] = {
        {"Complete(false)", [](const Sequence& s) { s.Complete(false); }, {1, 1, 0}, {}},
        {"Complete()",
         [](const Sequence& s) { s.Complete(); },
         {1, 1, 0},
         {"A", "late", "B", "seq", "killA", "killB", "killSeq"}},
        {"Kill()",
         [](const Sequence& s) { s.Kill(); },
         {0.5f, 0, 0},
         {"killA", "killB", "killSeq"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one transform, and each move starts from the position it finds, so the
        // position has to be reset.
        t->SetLocalPosition({});
        std::vector<std::string> got;
        // The callbacks refer to this case's got, so the sequence has to end before the loop body
        // does. Each act sees to that.
        auto note = [&got](const char* w) { return [&got, w] { got.push_back(w); }; };
        Sequence s = tween::NewSequence(go);
        s.Append(tween::LocalMoveX(t, 1, 0.5f)
                     .SetEase(Ease::Linear)
                     .OnComplete(note("A"))
                     .OnKill(note("killA")))
            .InsertCallback(0.75f, note("late"))
            .Append(tween::LocalMoveY(t, 1, 0.5f).OnComplete(note("B")).OnKill(note("killB")))
            .OnComplete(note("seq"))
            .OnKill(note("killSeq"));
        // 15 frames are 0.25 s, half of the linear x move, which is why Kill() leaves x at 0.5.
        Frames(15);
        k.act(s);
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(t->localPosition(), k.position);
        EXPECT_EQ(got, k.log);
        Frames(60);
        EXPECT_EQ(t->localPosition(), k.position);
    }
}

TEST_F(SequenceTest, TheSequenceOwnsItsChildren) {
    Tweener child = tween::LocalMoveX(t, 1, 1.0f);
    Sequence s = tween::NewSequence(go).Append(child);
    {
        eng::Log::Capture capture;
        // A child cannot be killed through its own handle; the call logs an error and the child
        // stays active.
        child.Kill();
        EXPECT_TRUE(capture.Contains("inside a sequence"));
    }
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(tween::Kill(t), 0);  // per-target operations leave children alone
    EXPECT_FALSE(tween::IsTweening(t));
    // Only the sequence is counted, since its child is not an active tween in its own right.
    EXPECT_EQ(engine.tweens().activeCount(), 1u);

    Frames(1);
    // One capture spans the next three refusals, so each check looks for words that belong to its
    // own message.
    eng::Log::Capture capture;
    s.Append(tween::LocalMoveY(t, 1, 1.0f));  // the sequence has started
    EXPECT_TRUE(capture.Contains("has started"));
    Tweener running = tween::LocalMoveZ(t, 1, 1.0f);
    Frames(1);
    tween::NewSequence().Append(running);  // a tween that has started
    EXPECT_TRUE(capture.Contains("cannot join"));
    tween::NewSequence().Append(child);  // already in a sequence
    EXPECT_TRUE(capture.Contains("one sequence only"));

    // Killing the sequence ends its children too, which is the one way left to stop this child.
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Frames(1);
    // `running` and the refused y move, which stays a tween of its own.
    EXPECT_EQ(engine.tweens().activeCount(), 2u);
}

TEST_F(SequenceTest, LostTargetsDropTheirPartOrTheWholeSequence) {
    auto* part = eng::GameObject::Create("Part");
    Sequence s = tween::NewSequence(go);
    s.Append(tween::LocalMoveX(part->transform(), 1, 0.5f).OnComplete(Note("part")))
        .Join(tween::LocalMoveX(t, 1, 0.5f))
        .OnComplete(Note("seq"));
    Frames(10);
    eng::GameObject::Destroy(part);
    Frames(30);
    // The sequence keeps its length and completes at 0.5 s, frame 30. The destroyed object's move
    // never logs its completion.
    EXPECT_EQ(log, (std::vector<std::string>{"seq@30"}));  // a lost child is skipped
    EXPECT_EQ(t->localPosition().x, 1.0f);

    log.clear();
    auto* owner = eng::GameObject::Create("Owner");
    Sequence whole = tween::NewSequence(owner);
    whole.Append(tween::LocalMoveY(t, 1, 0.5f).OnKill(Note("childKill"))).OnKill(Note("kill"));
    Frames(10);
    eng::GameObject::Destroy(owner);
    Frames(40);
    EXPECT_FALSE(whole.IsActive());
    // When the owner of the sequence is destroyed, everything is dropped silently: neither kill
    // callback runs, even though the child's own target is still alive.
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ACallbackMayEndItsOwnSequence) {
    Sequence s;
    s = tween::NewSequence(go);
    s.Append(tween::LocalMoveX(t, 1, 1.0f).OnComplete(Note("A")))
        .InsertCallback(0.5f, [&] { s.Complete(); })
        .InsertCallback(0.75f, Note("later"))
        .Join(tween::LocalMoveY(t, 1, 1.0f))
        .OnComplete(Note("seq"));
    Frames(30);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(t->localPosition(), (Vec3{1, 1, 0}));
    // The nested Complete finishes everything within the same tick, so the callback meant for 0.75
    // s also logs frame 30, and nothing runs twice.
    EXPECT_EQ(log, (std::vector<std::string>{"A@30", "later@30", "seq@30"}));

    log.clear();
    Sequence k;
    k = tween::NewSequence(go);
    // The kill at 0.25 s takes effect at once: the second callback has the same time but was added
    // later, so it must no longer run.
    k.InsertCallback(0.25f, [&] { k.Kill(); })
        .InsertCallback(0.25f, Note("same time"))
        .Append(tween::LocalMoveZ(t, 1, 1.0f));
    Frames(30);
    EXPECT_FALSE(k.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_LT(t->localPosition().z, 1.0f);
}

TEST_F(SequenceTest, NestedSequencesKeepTheirOwnTimeline) {
    Sequence inner = tween::NewSequence();
    inner.Append(tween::LocalMoveX(t, 1, 0.25f).OnComplete(Note("x")))
        .Append(tween::LocalMoveY(t, 1, 0.25f).OnComplete(Note("y")));
    Sequence outer = tween::NewSequence(go);
    outer.AppendInterval(0.25f).Append(inner).Append(
        tween::LocalMoveZ(t, 1, 0.25f).OnComplete(Note("z")));
    // The interval takes 0.25 s, the inner sequence 0.5 s as a single block, and the z move 0.25
    // s.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(60);
    // Inner times are shifted by the inner sequence's start at 0.25 s: its x move ends at 0.25 +
    // 0.25 s, frame 30, and its y move at 0.25 + 0.5 s, frame 45.
    EXPECT_EQ(log, (std::vector<std::string>{"x@30", "y@45", "z@60"}));
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
