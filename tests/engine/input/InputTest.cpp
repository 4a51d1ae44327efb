// The input queue: events queued between frames become touches, mouse emulation, keys and axes
// without losing any, one transition per finger and key per frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using eng::Input;
using eng::Key;
using eng::PointerPhase;
using eng::TouchPhase;
using eng::Vec2;

// Events are queued on an Input by hand and frames are stepped one at a time, then the touches,
// mouse state, keys and text of that frame are compared with what was queued. The fixture shares
// one Input and one clock across the frames of a test. Frame only calls BeginFrame, so what a test
// reads is the state a game would see during the frame. A test that wants the state after the
// frame calls EndFrame itself.
class InputTest : public ::testing::Test {
  protected:
    void Frame() {
        in.BeginFrame(t);
        t += 1.0 / 60;
    }
    // The phases of this frame's touches, by finger: "0:Began 1:Moved".
    std::string Phases() const {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // TouchPhase values.
        static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::string s;
        for (auto& touch : in.touches()) {
            if (!s.empty()) s += ' ';
            s += std::to_string(touch.fingerId);
            s += ':';
            s += kNames[int(touch.phase)];
        }
        return s;
    }
    Input in;
    double t = 0;
};

TEST_F(InputTest, EventsQueuedForOneFrameAreSpreadOverFramesWithoutLoss) {
    struct Case {
        const char* what;
        std::vector<std::tuple<int, PointerPhase, Vec2>> queued;
        std::vector<std::string> frames;  // the touch phases of each following frame
    } cases[] = {
        {"down and up: a tap over two frames",
         {{0, PointerPhase::Down, {10, 10}}, {0, PointerPhase::Up, {10, 10}}},
         {"0:Began", "0:Ended", ""}},
        {"down, moves and up: the press shows its own position first",
         {{0, PointerPhase::Down, {10, 10}},
          {0, PointerPhase::Move, {20, 10}},
          {0, PointerPhase::Move, {30, 10}},
          {0, PointerPhase::Up, {40, 10}}},
         {"0:Began", "0:Ended", ""}},
        {"two fingers down together, one lifts",
         {{0, PointerPhase::Down, {10, 10}},
          {1, PointerPhase::Down, {50, 50}},
          {1, PointerPhase::Up, {50, 50}}},
         {"0:Began 1:Began", "0:Stationary 1:Ended", "0:Stationary"}},
        {"a tap, then another tap of the same finger",
         {{0, PointerPhase::Down, {10, 10}},
          {0, PointerPhase::Up, {10, 10}},
          {0, PointerPhase::Down, {12, 12}},
          {0, PointerPhase::Up, {12, 12}}},
         {"0:Began", "0:Ended", "0:Began", "0:Ended", ""}},
        {"a cancel of a finger that only just went down",
         {{0, PointerPhase::Down, {10, 10}}, {0, PointerPhase::Cancel, {10, 10}}},
         {"0:Began", "0:Canceled", ""}},
    };
    for (const auto& c : cases) {
        in = Input();
        // Everything is queued before the first frame, so it is the Input that has to spread the
        // events out. In the second case the press is shown alone at (10, 10), then both moves and
        // the release fall together into one Ended frame.
        for (auto& [finger, phase, pos] : c.queued) in.QueuePointer(finger, phase, pos);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Frame();
            EXPECT_EQ(Phases(), c.frames[i]) << c.what << ", frame " << i;
        }
        // No event may be left over once the expected frames have run.
        EXPECT_FALSE(in.HasPending()) << c.what;
    }
}

TEST_F(InputTest, MovesWithinAFrameCollapseIntoOneDelta) {
    in.QueuePointer(0, PointerPhase::Down, {100, 100});
    Frame();
    // A press has no earlier position to measure from, so its delta is zero.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{0, 0}));
    in.QueuePointer(0, PointerPhase::Move, {110, 100});
    in.QueuePointer(0, PointerPhase::Move, {130, 95});
    Frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{130, 95}));
    // Measured from the last frame's position and not from the last event: (130, 95) - (100, 100).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{30, -5}));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);  // 0.1 per pixel
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -0.5f);
    Frame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetAxis("Mouse X"), 0);

    // Collects the errors logged from here on, so they can be counted.
    eng::Log::Capture log;
    EXPECT_EQ(in.GetAxis("Horizontal"), 0);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0);
    EXPECT_EQ(log.errors().size(), 1u);  // reported once
    // There is only one touch, so index 5 is out of range: the caller gets a Canceled touch and an
    // error is logged.
    EXPECT_EQ(in.GetTouch(5).phase, TouchPhase::Canceled);
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(InputTest, MouseButtonFollowsTheFirstFinger) {
    in.QueuePointer(0, PointerPhase::Move, {5, 5});  // hovering
    // A move without a press shifts the mouse position but holds no button and starts no touch.
    Frame();
    EXPECT_EQ(in.mousePosition(), (Vec2{5, 5}));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.QueuePointer(0, PointerPhase::Down, {50, 60});
    in.QueuePointer(0, PointerPhase::Up, {50, 60});
    // Only the press is taken in this frame. The release stays queued, so code that polls once a
    // frame cannot miss the click.
    Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{50, 60}));
    EXPECT_EQ(in.GetAxis("Mouse X"), 0);  // no movement for the jump to the press
    // Ends the one-frame transition; the next BeginFrame then delivers the waiting release.
    in.EndFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButton(1));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerExists) {
    in.SetMultiTouchEnabled(false);
    in.QueuePointer(0, PointerPhase::Down, {10, 10});
    in.QueuePointer(1, PointerPhase::Down, {90, 90});
    Frame();
    EXPECT_EQ(Phases(), "0:Began");
    // The press of this finger was dropped, so its later moves and its release have to be dropped
    // too.
    in.QueuePointer(1, PointerPhase::Move, {95, 95});
    in.QueuePointer(0, PointerPhase::Up, {10, 10});
    Frame();
    EXPECT_EQ(Phases(), "0:Ended");
    in.QueuePointer(1, PointerPhase::Up, {95, 95});  // the ignored finger lifts: still nothing
    in.QueuePointer(2, PointerPhase::Down, {40, 40});
    Frame();
    // Finger 0 has gone, so a new finger may take its place whatever its number is.
    EXPECT_EQ(Phases(), "2:Began");

    // Switching it off while two fingers are down cancels all but the oldest.
    in.SetMultiTouchEnabled(true);
    in.QueuePointer(3, PointerPhase::Down, {60, 60});
    Frame();
    EXPECT_EQ(Phases(), "2:Stationary 3:Began");
    in.SetMultiTouchEnabled(false);
    Frame();
    EXPECT_EQ(Phases(), "2:Stationary 3:Canceled");
    // Its touch was already cancelled, so this late release must not bring it back.
    in.QueuePointer(3, PointerPhase::Up, {60, 60});
    Frame();
    EXPECT_EQ(Phases(), "2:Stationary");
}

TEST_F(InputTest, KeysTextAndCancelAll) {
    in.QueueText("名");
    in.QueueText("字");
    in.QueueKey(Key::Escape, true);
    // A press and a release of the same key cannot share a frame, or GetKey would never show it
    // held.
    in.QueueKey(Key::Escape, false);  // waits for the next frame
    Frame();
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    // Pieces of text queued for one frame are joined in order, and the result lasts for that frame
    // only.
    EXPECT_EQ(in.inputString(), "名字");
    Frame();
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_EQ(in.inputString(), "");

    in.QueuePointer(0, PointerPhase::Down, {1, 1});
    in.QueuePointer(1, PointerPhase::Down, {2, 2});
    Frame();
    in.QueueCancelAll();
    Frame();
    // Cancelled touches are still listed for one frame, so that code following them sees the end,
    // and are gone in the next.
    EXPECT_EQ(Phases(), "0:Canceled 1:Canceled");
    Frame();
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
