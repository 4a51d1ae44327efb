// The gesture recogniser: raw finger sequences map to taps, double taps, long taps, swipes, drags
// and pinches; subscriptions are tokens that are safe to drop during a callback.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"

namespace {

using eng::Gesture;
using eng::PointerPhase;
using eng::Vec2;

// Drives an Input and a Gestures frame by frame (60 frames a second) and logs what fires.
class Driver {
  public:
    // Subscribes a logger to each signal under the short name that the expected strings use. The
    // UI picker reports no object at any position, so no touch in these tests lands on UI.
    Driver() {
        Log(g.OnTouchStart, "Start");
        Log(g.OnTouchUp, "Up");
        Log(g.OnSimpleTap, "Tap");
        Log(g.OnDoubleTap, "DoubleTap");
        Log(g.OnLongTap, "LongTap");
        Log(g.OnSwipeStart, "SwipeStart");
        Log(g.OnSwipe, "Swipe");
        Log(g.OnSwipeEnd, "SwipeEnd");
        Log(g.OnDragStart, "DragStart");
        Log(g.OnDrag, "Drag");
        Log(g.OnDragEnd, "DragEnd");
        Log(g.OnPinch, "Pinch");
        Log(g.OnPinchEnd, "PinchEnd");
        Log(g.OnTwoFingerDrag, "TwoFingerDrag");
        g.SetUiPicker([](Vec2) { return nullptr; });
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Events queued since the last frame are taken in first, then the recogniser sees
            // them, then the frame closes. The clock moves on afterwards, so successive frames are
            // stamped 1/60 second apart.
            in.BeginFrame(t);
            g.Process(in);
            in.EndFrame();
            t += 1.0 / 60;
        }
    }
    void Wait(double seconds) { Frame(int(std::lround(seconds * 60))); }
    // Queues one event and runs one frame, as Move and Up do. Each call therefore costs 1/60
    // second, and two fingers never change within the same frame.
    void Down(Vec2 p, int f = 0) {
        in.QueuePointer(f, PointerPhase::Down, p);
        Frame();
    }
    void Move(Vec2 p, int f = 0) {
        in.QueuePointer(f, PointerPhase::Move, p);
        Frame();
    }
    void Up(Vec2 p, int f = 0) {
        in.QueuePointer(f, PointerPhase::Up, p);
        Frame();
    }
    void Tap(Vec2 p, int f = 0) {
        Down(p, f);
        Up(p, f);
    }
    // The event names, without the touch start/up bookkeeping unless asked.
    std::string Names(bool withTouches = false) const {
        std::string s;
        for (auto& e : events) {
            if (!withTouches && (e.first == "Start" || e.first == "Up")) continue;
            if (!s.empty()) s += ' ';
            s += e.first;
        }
        return s;
    }
    // Searches from the newest entry back and returns null if the name was never logged. The
    // pointer refers into `events`, so it is good only until another event is logged or the list
    // is cleared.
    const Gesture* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }

    eng::Input in;
    eng::Gestures g;
    double t = 0;
    std::vector<std::pair<std::string, Gesture>> events;

  private:
    void Log(eng::Signal<const Gesture&>& s, const char* name) {
        // Stores a copy of the gesture, so tests can inspect it after the callback has returned.
        // The lambda captures `this`, so a Driver has to stay at the address where it was
        // constructed.
        s.Add([this, name](const Gesture& e) { events.emplace_back(name, e); });
    }
};

TEST(GesturesTest, RawSequencesMapToGestures) {
    struct Case {
        const char* what;
        std::function<void(Driver&)> play;
        const char* expected;
    } cases[] = {
        {"a tap",
         [](Driver& d) {
             d.Tap({100, 100});
         },
         "Tap"},
        {"a tap with a little jitter",
         [](Driver& d) {
             // The finger strays about 9 units, too little to start a swipe, so the touch still
             // counts as a tap.
             d.Down({100, 100});
             d.Move({108, 104});
             d.Up({108, 104});
         },
         "Tap"},
        {"two quick taps",
         [](Driver& d) {
             d.Tap({100, 100});
             // The second tap reports DoubleTap in place of another Tap; 10 units apart is still
             // close enough to pair.
             d.Tap({110, 100});
         },
         "Tap DoubleTap"},
        {"three quick taps: the third starts again",
         [](Driver& d) {
             d.Tap({100, 100});
             d.Tap({100, 100});
             // The double tap used up the first two, so this one counts as a first tap again.
             d.Tap({100, 100});
         },
         "Tap DoubleTap Tap"},
        {"two taps far apart in time",
         [](Driver& d) {
             d.Tap({100, 100});
             // These 24 frames exceed the time allowed between the taps of a pair.
             d.Wait(0.4);
             d.Tap({100, 100});
         },
         "Tap Tap"},
        {"two quick taps far apart on the screen",
         [](Driver& d) {
             d.Tap({100, 100});
             d.Tap({300, 100});
         },
         "Tap Tap"},
        {"a slow press is no tap",
         [](Driver& d) {
             d.Down({100, 100});
             // 0.7 seconds is too long for a tap and too short for a long tap, so the release
             // reports neither.
             d.Wait(0.7);
             d.Up({100, 100});
         },
         ""},
        {"a long press",
         [](Driver& d) {
             d.Down({100, 100});
             // The long tap fires once, and the release after it adds no Tap.
             d.Wait(1.1);
             d.Up({100, 100});
         },
         "LongTap"},
        {"a swipe",
         [](Driver& d) {
             d.Down({100, 100});
             // The first move, 20 units from the touch, gives SwipeStart and the other four give
             // one Swipe each. The finger lifts where it already was, so only SwipeEnd follows.
             for (int i = 1; i <= 5; ++i) d.Move({100.0f + 20 * i, 100});
             d.Up({200, 100});
         },
         "SwipeStart Swipe Swipe Swipe Swipe SwipeEnd"},
        {"a second finger turns a swipe into a pinch",
         [](Driver& d) {
             d.Down({100, 100});
             d.Move({130, 100});
             // The second finger closes the swipe before the first Pinch is sent, so the two
             // gestures never overlap. Its later move gives both Pinch and TwoFingerDrag.
             d.Down({300, 100}, 1);
             d.Move({340, 100}, 1);
             d.Frame();  // no movement: no event
             d.Up({340, 100}, 1);
             // The finger left over from the pinch ends silently, with neither a tap nor a new
             // swipe.
             d.Up({130, 100});
         },
         "SwipeStart SwipeEnd Pinch Pinch TwoFingerDrag PinchEnd"},
        {"the mouse wheel pinches",
         [](Driver& d) {
             d.in.QueueWheel(40);
             d.Frame();
             d.in.QueueWheel(-10);
             // The second of these frames has no wheel step. PinchEnd comes just once, at the end,
             // so both wheel steps belong to one pinch.
             d.Frame(2);
         },
         "Pinch Pinch Pinch PinchEnd"},
    };
    for (const auto& c : cases) {
        // A fresh driver for each case keeps an earlier tap or clock reading from pairing with the
        // next case.
        Driver d;
        c.play(d);
        EXPECT_EQ(d.Names(), c.expected) << c.what;
    }
}

TEST(GesturesTest, EventsCarryPositionsDeltasAndPinchDistances) {
    Driver d;
    d.Down({100, 100});
    d.Move({112, 100});  // within the swipe start distance: nothing yet
    d.Move({130, 110});
    d.Move({160, 110});
    d.Up({160, 110});
    const Gesture* start = d.Last("SwipeStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->swipeVector, (Vec2{30, 10}));  // everything since the finger went down
    const Gesture* swipe = d.Last("Swipe");
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->swipeVector, (Vec2{30, 0}));  // the movement since the previous event
    EXPECT_EQ(swipe->startPosition, (Vec2{100, 100}));
    EXPECT_EQ(swipe->totalVector, (Vec2{60, 10}));
    EXPECT_EQ(swipe->swipeDirection, eng::SwipeDirection::Right);
    EXPECT_EQ(d.Last("SwipeEnd")->totalVector, (Vec2{60, 10}));
    // The finger being lifted is still included in the count.
    EXPECT_EQ(d.Last("Up")->touchCount, 1);

    Driver p;
    p.Down({100, 100});
    p.Down({200, 100}, 1);
    p.Move({250, 100}, 1);
    p.Move({230, 100}, 1);
    std::vector<float> deltas;
    for (auto& e : p.events)
        if (e.first == "Pinch") deltas.push_back(e.second.pinchDelta);
    // The second finger's touch reports a Pinch with delta 0. The gap then goes from 100 to 150 to
    // 130, which gives 50 and -20.
    EXPECT_EQ(deltas, (std::vector<float>{0, 50, -20}));
    EXPECT_EQ(p.Last("Pinch")->touchCount, 2);
    EXPECT_EQ(p.Last("Pinch")->position, (Vec2{165, 100}));  // the midpoint
    // One finger moved by -20, so the midpoint moved half as far, from 175 to 165.
    EXPECT_EQ(p.Last("TwoFingerDrag")->deltaPosition, (Vec2{-10, 0}));
}

TEST(GesturesTest, SecondFingerIsIgnoredWithMultiTouchOff) {
    Driver d;
    d.in.SetMultiTouchEnabled(false);
    d.Down({100, 100});
    d.Down({300, 300}, 1);
    d.Move({360, 300}, 1);
    d.Up({360, 300}, 1);
    d.Up({100, 100});
    // Finger 1 leaves no Start or Up of its own and does not disturb finger 0, whose touch still
    // ends as a tap. Tap is sent before Up.
    EXPECT_EQ(d.Names(true), "Start Tap Up");
    EXPECT_EQ(d.Last("Tap")->fingerIndex, 0);
}

TEST(GesturesTest, OneFingerMovementOverAPickedObjectIsADrag) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* target = eng::GameObject::Create("Character");
    Driver d;
    // Both positions used below have x under 200, so the movement counts as a drag of the target
    // instead of a swipe.
    d.g.SetPicker([&](Vec2 p) { return p.x < 200 ? target : nullptr; });
    d.Down({100, 100});
    d.Move({140, 100});
    d.Up({140, 100});
    EXPECT_EQ(d.Names(), "DragStart DragEnd");
    EXPECT_EQ(d.Last("DragStart")->pickedObject.get(), target);

    // A picker bound to its owner is dropped with it: never run on a destroyed object.
    struct CameraRig : eng::Behaviour {
        eng::GameObject* Pick(Vec2) { return gameObject(); }
    };
    auto* rig = eng::GameObject::Create("Rig")->AddComponent<CameraRig>();
    d.g.SetPicker(rig, [rig](Vec2 p) { return rig->Pick(p); });
    // Clears the first drag, so that Last cannot return its DragStart for the new picker.
    d.events.clear();
    d.Down({100, 100});
    d.Move({140, 100});
    d.Up({140, 100});
    EXPECT_EQ(d.Last("DragStart")->pickedObject.get(), rig->gameObject());
    eng::GameObject::Destroy(rig->gameObject());
    engine.Tick(1.0 / 60);
    d.events.clear();
    d.Down({100, 100});
    d.Move({140, 100});
    d.Up({140, 100});
    // With the owner gone the movement is a swipe again. The picker set before it does not return
    // either, since x = 100 would have made this a drag.
    EXPECT_EQ(d.Names(), "SwipeStart SwipeEnd");
}

TEST(GesturesTest, ABlockerHoldsBackEveryGestureWhileItBlocks) {
    struct Case {
        const char* what;
        std::function<void(Driver&, bool& blocked)> play;
        const char* expected;
    } cases[] = {
        {"taps, a swipe and the wheel while blocked",
         [](Driver& d, bool& blocked) {
             blocked = true;
             d.Tap({100, 100});
             d.Tap({100, 100});
             d.Down({100, 100});
             d.Move({200, 100});
             d.Up({200, 100});
             d.in.QueueWheel(40);
             d.Frame(2);
         },
         ""},
        {"a swipe under way ends once when the block comes",
         [](Driver& d, bool& blocked) {
             d.Down({100, 100});
             d.Move({130, 100});
             // The block takes effect on the next frame, which still delivers SwipeEnd so that
             // listeners are not left in the middle of a swipe. The later move and release add
             // nothing.
             blocked = true;
             d.Move({160, 100});
             d.Up({160, 100});
         },
         "SwipeStart SwipeEnd"},
        {"a finger that went down under the block starts nothing after it",
         [](Driver& d, bool& blocked) {
             blocked = true;
             d.Down({100, 100});
             blocked = false;
             // The block is already lifted and 100 units would start a swipe, but a finger first
             // seen under the block stays ignored until it is released.
             d.Move({200, 100});
             d.Up({200, 100});
             d.Tap({100, 100});  // the next touch is seen again
         },
         "Tap"},
        {"a pinch under way ends when the block comes",
         [](Driver& d, bool& blocked) {
             d.Down({100, 100});
             d.Down({300, 100}, 1);
             blocked = true;
             // This frame sends PinchEnd instead of another Pinch, and lifting the fingers does
             // not send it again.
             d.Move({340, 100}, 1);
             d.Up({340, 100}, 1);
             d.Up({100, 100});
         },
         "Pinch PinchEnd"},
    };
    for (const auto& c : cases) {
        Driver d;
        bool blocked = false;
        // The blocker reads the flag by reference, so a case can switch blocking on or off between
        // frames.
        d.g.SetBlocker(nullptr, [&blocked] { return blocked; });
        c.play(d, blocked);
        EXPECT_EQ(d.Names(), c.expected) << c.what;
    }

    // A blocker bound to an object ends with it.
    eng::Engine engine{eng::EngineConfig{}};
    Driver d;
    eng::GameObject* owner = eng::GameObject::Create("Overlay");
    d.g.SetBlocker(owner, [] { return true; });
    d.Tap({100, 100});
    eng::GameObject::Destroy(owner);
    d.Wait(0.5);
    d.Tap({100, 100});
    // The first tap was held back. The second gets through although the blocker would still return
    // true, and no engine tick is needed after Destroy.
    EXPECT_EQ(d.Names(), "Tap");
}

TEST(GesturesTest, SubscribersMayRemoveThemselvesAndOthersDuringACallback) {
    Driver d;
    int first = 0, second = 0, third = 0;
    // Declared ahead of the callbacks, which capture them by reference: the values are filled in
    // when Add returns, before any tap can run the callbacks.
    eng::ListenerId idSecond = 0, idFirst = 0;
    idFirst = d.g.OnSimpleTap.Add([&](const Gesture&) {
        ++first;
        EXPECT_TRUE(d.g.OnSimpleTap.Remove(idFirst));
        // The second listener is removed before its turn in this same dispatch, so it never runs.
        // The callback goes on using its captures after removing itself, so the signal has to keep
        // it alive until it returns.
        EXPECT_TRUE(d.g.OnSimpleTap.Remove(idSecond));
        d.g.OnSimpleTap.Add([&](const Gesture&) { ++third; });  // from the next tap on
    });
    idSecond = d.g.OnSimpleTap.Add([&](const Gesture&) { ++second; });
    d.Tap({100, 100});
    // Without the pause the next tap would pair up as a double tap, and OnSimpleTap would not fire
    // again.
    d.Wait(0.5);
    d.Tap({100, 100});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The listener added during the first tap missed that dispatch and ran only for the second.
    EXPECT_EQ(third, 1);
    // An id that was already removed is reported as not found.
    EXPECT_FALSE(d.g.OnSimpleTap.Remove(idFirst));
}

}  // namespace
