// The camera rig: the follow line and the best height recorded on the way, the crowd layer, the
// swipe turn with its 720-pixel rule, pinch zoom, the showcase drag and the orbit camera.
#include <gtest/gtest.h>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"
#include "engine/scene/Layers.h"
#include "gameplay/CameraControl.h"
#include "gameplay/CameraRoot.h"
#include "gameplay/GameContral.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Move.h"
#include "gameplay/Player.h"
#include "gameplay/RotatingTouch.h"
#include "gameplay/ShowPerson.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The end points are 23144 apart in y and 38847 in z, so height 0.5 must give 13 + 11572 and -22 -
// 19423.5. The inputs -0.5 and 3 lie outside 0 to 1 and must land exactly on an end point instead
// of running on past it.
TEST(CameraLine, PositionsFollowAFixedLineForTheClampedHeight) {
    struct Case {
        float y;
        eng::Vec3 pos;
    } cases[] = {{0, {0, 13, -22}},
                 {1, {0, 23157, -38869}},
                 {-0.5f, {0, 13, -22}},
                 {3, {0, 23157, -38869}},
                 {0.5f, {0, 13 + 11572, -22 - 19423.5f}}};
    for (const Case& c : cases) ExpectNear(CameraControl::PositionFor(c.y), c.pos, 1e-2f);
}

class CameraRigTest : public WorldFixture {
  protected:
    CameraControl* control = nullptr;
    // Called by each test instead of running from a SetUp override, so that a test can prepare the
    // engine before the world loads, as the showcase test does with its screen size. Until it has
    // run, control is null.
    void SetUpWorld() {
        LoadWorld();
        control = CameraControl::Inst;
        ASSERT_NE(control, nullptr);
        GameContral::Inst->Player->Stop();  // its own bites would move the camera too
    }
};

TEST_F(CameraRigTest, TheCameraMovesAlongTheLineAndANewTargetStartsFromWhereItIs) {
    SetUpWorld();
    control->SetValue(1);
    Run(1.6);
    ExpectNear(control->transform()->localPosition(), {0, 23157, -38869}, 1e-2f);
    control->SetValue(0);
    // 0.3 s leaves the camera partway down, so the next target has to start from a point that is
    // neither end of the line.
    Run(0.3);
    eng::Vec3 midway = control->transform()->localPosition();
    control->SetValue(1);  // stops the move back: the new one starts from the midway point
    Run(1 / 60.0);
    eng::Vec3 next = control->transform()->localPosition();
    // One frame after the new target the camera must already be rising again, and by less than
    // 2000 of the line's 23144. A move restarted from the low end would fall below the midway
    // point and fail the first check.
    EXPECT_GT(next.y, midway.y);
    EXPECT_LT(next.y, midway.y + 2000);
}

TEST_F(CameraRigTest, TheBestHeightIsRecordedOnTheWayAndNeverLowered) {
    SetUpWorld();
    Player* player = GameContral::Inst->Player.get();
    player->AddWeight(5000);
    Run(1.6);
    float grown = player->Hight();
    // 8 is the height at rest, so this makes sure the weight really changed the body before the
    // record is compared with it.
    EXPECT_GT(grown, 8);
    EXPECT_FLOAT_EQ(data->MaxPlayerHight, grown);
    player->Sell(1);  // the body shrinks back
    Run(1.6);
    // Back at the resting height, the live value and the record now differ, which is what shows
    // that the record keeps its maximum and does not mirror the current height.
    EXPECT_NEAR(player->Hight(), 8, 1e-3f);
    EXPECT_FLOAT_EQ(data->MaxPlayerHight, grown);
}

TEST_F(CameraRigTest, TheSkyTakesTheGradientsColourAtTheMovesTarget) {
    SetUpWorld();
    eng::Skybox* sky = control->Skybox.get();
    ASSERT_TRUE(sky && sky->material());
    // Black to white gives different positions different greys, so an exact match with
    // Evaluate(0.25) ties the tint to the value passed to SetValue.
    control->gradient = eng::Gradient({{0, eng::Color{0, 0, 0, 1}}, {1, eng::Color{1, 1, 1, 1}}});
    control->SetValue(0.25f);
    // The tint is read after 0.1 s, while the tests that need a finished move wait 1.6 s: the sky
    // is compared with the target's colour, not with the colour for wherever the camera has got
    // to.
    Run(0.1);
    EXPECT_EQ(sky->material()->GetColor("_Tint"), control->gradient.Evaluate(0.25f));
    // A sky given another material is tinted again, even for the same target.
    eng::MaterialPtr other = sky->material()->Clone();
    // Red cannot come from a black to white gradient, so the tint left on the new material cannot
    // pass for a fresh one. Working on a clone keeps the first material as it was.
    other->SetColor("_Tint", eng::Color{1, 0, 0, 1});
    sky->SetMaterial(other);
    control->SetValue(0.25f);
    Run(0.1);
    EXPECT_EQ(sky->material()->GetColor("_Tint"), control->gradient.Evaluate(0.25f));
}

TEST_F(CameraRigTest, TheCrowdLayerIsShownAndHidden) {
    SetUpWorld();
    eng::Camera* cam = control->Cam.get();
    EXPECT_TRUE(cam->DrawsLayer(GameLayers::Crowd));
    control->ShowOtherAI(false);
    EXPECT_FALSE(cam->DrawsLayer(GameLayers::Crowd));
    // Hiding the crowd may clear only its own bit of the culling mask; the rest of the world has
    // to stay visible.
    EXPECT_TRUE(cam->DrawsLayer(eng::Layers::Default));
    control->ShowOtherAI(true);
    EXPECT_EQ(cam->cullingMask() & eng::Layers::Bit(GameLayers::Crowd),
              eng::Layers::Bit(GameLayers::Crowd));
}

TEST_F(CameraRigTest, SwipesTurnTheRigByAQuarterDegreePerPixelOnA720PixelScreen) {
    SetUpWorld();
    CameraRoot* rig = CameraRoot::Inst;
    for (int width : {720, 1080}) {
        SCOPED_TRACE(width);
        engine.SetScreenSize(width, 1920);
        // The yaw goes back to 0 before each width, so a swipe is measured alone and not on top of
        // the previous one.
        rig->transform()->SetLocalEulerAngles({0, 0, 0});
        eng::Gesture g;
        g.swipeVector = {100, 0};
        rig->On_Swipe(g);
        // 100 pixels give 25 degrees at a width of 720 and 25 x 720 / 1080 = 16.667 at 1080: the
        // same share of the screen turns the rig by the same angle.
        EXPECT_NEAR(rig->transform()->localEulerAngles().y, 25.0f * 720 / float(width), 1e-3f);
    }
}

TEST_F(CameraRigTest, APinchZoomsWithinItsLimitsAndItsFirstEventIsIgnored) {
    SetUpWorld();
    CameraRoot* rig = CameraRoot::Inst;
    eng::Camera* cam = rig->Cam.get();
    eng::Gesture g;
    g.pinchDelta = 50;
    rig->On_Pinch(g);  // the first event of a gesture
    Run(0.3);
    EXPECT_EQ(cam->fieldOfView(), 60);
    rig->On_Pinch(g);
    Run(0.3);
    // A delta of 50 narrows the view from 60 to 55, a tenth of a degree per unit. At that rate the
    // 1000 below would ask for -45 degrees and the -5000 for over 500, so both must stop at their
    // limits.
    EXPECT_NEAR(cam->fieldOfView(), 55, 1e-3f);
    g.pinchDelta = 1000;
    rig->On_Pinch(g);
    Run(0.3);
    EXPECT_EQ(cam->fieldOfView(), CameraRoot::kMinFieldOfView);
    g.pinchDelta = -5000;
    rig->On_Pinch(g);
    Run(0.3);
    EXPECT_EQ(cam->fieldOfView(), CameraRoot::kMaxFieldOfView);
    rig->On_PinchEnd(g);
    g.pinchDelta = -50;
    rig->On_Pinch(g);  // a new gesture: its first event is ignored again
    Run(0.3);
    EXPECT_EQ(cam->fieldOfView(), CameraRoot::kMaxFieldOfView);
}

TEST_F(CameraRigTest, DraggingOverTheShowcaseTurnsIt) {
    engine.SetScreenSize(1080, 1920);
    SetUpWorld();
    ShowPerson* show = GameContral::Inst->ShowPerson.get();
    auto* touch = eng::GameObject::Create("Picture")->AddComponent<RotatingTouch>();
    eng::PointerEventData e;
    e.position = {100, 100};
    touch->OnPointerDown(e);
    e.position = {200, 100};
    touch->OnDrag(e);
    float yaw = show->PlayerTra->localEulerAngles().y;
    // The angle can be read back as 293.333, so values over 180 are mapped to their negative
    // equivalent before comparing. The drag covers 100 pixels on a 1080 screen: 100 x 720 / 1080 =
    // 66.667 degrees, turned against the direction of the finger.
    EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, -66.667f, 1e-2f);
    show->ResetPlayer();
    EXPECT_NEAR(show->PlayerTra->eulerAngles().y, 0, 1e-3f);
}

TEST(OrbitCamera, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    } cases[] = {{-370, -10}, {400, 40}, {90, 80}, {-50, -20}, {10, 10}};
    // One turn is added or removed before the limits apply: -370 becomes -10 and 400 becomes 40,
    // both inside -20 to 80. 90 and -50 need no wrap and are cut to the nearer limit.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Move::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class OrbitTest : public WorldFixture {
  protected:
    Move* orbit = nullptr;
    void Frame() { engine.Tick(1.0 / 60.0); }
    // Two fingers down, then moved apart (spread) or together by `delta` pixels each.
    void TwoFingers(float delta) {
        // The fingers land 120 pixels apart; a delta of 20 spreads them to 160 and -20 closes them
        // to 80. Frames run between down, move and up so that each stage is processed before the
        // next is queued.
        eng::Input& in = engine.input();
        in.QueuePointer(0, eng::PointerPhase::Down, {300, 600});
        in.QueuePointer(1, eng::PointerPhase::Down, {420, 600});
        Frame();
        Frame();
        in.QueuePointer(0, eng::PointerPhase::Move, {300 - delta, 600});
        in.QueuePointer(1, eng::PointerPhase::Move, {420 + delta, 600});
        Frame();
        in.QueuePointer(0, eng::PointerPhase::Up, {300 - delta, 600});
        in.QueuePointer(1, eng::PointerPhase::Up, {420 + delta, 600});
        Frame();
        Frame();
    }
};

TEST_F(OrbitTest, TwoFingersChangeTheDistanceInHalfStepsWithinItsBounds) {
    auto* target = eng::GameObject::Create("Target");
    orbit = eng::GameObject::Create("Orbit")->AddComponent<Move>();
    orbit->target = target->transform();
    Frame();
    orbit->oldPosition1 = {300, 600};
    orbit->oldPosition2 = {420, 600};
    // Spreading brings the camera closer and pinching moves it away. The last two rows start on
    // the bounds 3 and 18.5, where a further half step must change nothing.
    struct Case {
        float start, delta, end;
    } cases[] = {{10, 20, 9.5f}, {10, -20, 10.5f}, {3, 20, 3}, {18.5f, -20, 18.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        orbit->distance = c.start;
        // The remembered finger positions are put back to where the fingers will land, so a row
        // does not compare its first touch with positions left over from the row before.
        orbit->oldPosition1 = {300, 600};
        orbit->oldPosition2 = {420, 600};
        TwoFingers(c.delta);
        EXPECT_FLOAT_EQ(orbit->distance, c.end);
        // The distance field alone would not prove that the camera moved, so the real gap between
        // orbit and target is measured too.
        EXPECT_NEAR(
            eng::Vec3::Distance(orbit->transform()->position(), target->transform()->position()),
            c.end, 1e-3f);
    }
}

}  // namespace
