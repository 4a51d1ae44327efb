// Touches and the mouse of either front end become the engine's fingers the same way.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/PointerMapper.h"

namespace {

using eng::Vec2;

TEST(PointerMapperTest, TouchesTakeTheLowestFreeFingerAndTheMouseHoldsFingerZero) {
    eng::Input in;
    eng::PointerMapper m;
    EXPECT_EQ(m.TouchDown(in, 1001, {10, 10}), 0);
    EXPECT_EQ(m.TouchDown(in, 1002, {20, 10}), 1);
    EXPECT_EQ(m.TouchEnd(in, 1001, {10, 10}), 0);
    EXPECT_EQ(m.MouseDown(in, {5, 5}), 0);          // finger 0 is free again
    EXPECT_EQ(m.MouseDown(in, {5, 5}), -1);         // a second press while down
    EXPECT_EQ(m.TouchDown(in, 1003, {30, 10}), 2);  // 0 is the mouse's, 1 is held
    EXPECT_EQ(m.TouchMove(in, 1002, {25, 10}), 1);
    EXPECT_EQ(m.TouchMove(in, 77, {25, 10}), -1);  // never began
    EXPECT_EQ(m.TouchEnd(in, 77, {25, 10}), -1);
    EXPECT_EQ(m.TouchEnd(in, 1003, {30, 10}, true), 2);
    EXPECT_EQ(m.MouseUp(in, {5, 5}), 0);
    EXPECT_EQ(m.MouseUp(in, {5, 5}), -1);

    // Focus lost: everything held is cancelled and numbering starts again.
    in.BeginFrame(0);
    in.EndFrame();
    m.MouseDown(in, {5, 5});
    m.CancelAll(in);
    EXPECT_FALSE(m.mouseDown());
    EXPECT_EQ(m.TouchMove(in, 1002, {25, 10}), -1);
    EXPECT_EQ(m.TouchDown(in, 1004, {40, 10}), 0);
}

TEST(PointerMapperTest, FingersReachTheFrameAtTheirPositions) {
    eng::Input in;
    eng::PointerMapper m;
    m.TouchDown(in, 9, {100, 200});
    m.TouchDown(in, 4, {300, 400});
    in.BeginFrame(0);
    ASSERT_EQ(in.touchCount(), 2);
    for (const eng::Touch& t : in.touches()) {
        SCOPED_TRACE(t.fingerId);
        EXPECT_EQ(t.phase, eng::TouchPhase::Began);
        EXPECT_EQ(t.position.x, t.fingerId == 0 ? 100 : 300);
    }
    in.EndFrame();
}

}  // namespace
