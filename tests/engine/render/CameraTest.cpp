// Camera: screen conventions, world-to-screen round trips, rays, the main camera and culling.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTween.h"
#include "engine/scene/Layers.h"

namespace {

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The engine is a member, so it exists before `MakeCamera` creates any object and outlives the
// test body.
class CameraTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};  // 720 x 1280
    eng::Camera* MakeCamera(const char* name, const char* tag = "") {
        auto* go = eng::GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<eng::Camera>();
    }
};

// At 90 degrees the half height of the view equals the depth, so a point 10 up at depth 10 lands
// on the top edge, 1280. The half width is 10 * 720 / 1280 = 5.625, which puts the third point in
// the bottom left corner.
TEST_F(CameraTest, ScreenIsPixelsFromBottomLeftWithDepthInFront) {
    eng::Camera* cam = MakeCamera("Main Camera");
    cam->SetFieldOfView(90);  // the view's top edge rises 1 per unit of depth
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {360, 640, 10}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {360, 1280, 10}, 1e-2f);
    ExpectNear(cam->WorldToScreenPoint({-10 * 720.0f / 1280.0f, -10, 10}), {0, 0, 10}, 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST_F(CameraTest, ACameraDrawingIntoATextureTakesItsSize) {
    eng::Camera* cam = MakeCamera("Preview");
    cam->SetFieldOfView(90);
    cam->SetTargetTexture("Showcase", 256, 128);
    EXPECT_EQ(cam->pixelRect(), (eng::Rect{0, 0, 256, 128}));
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {128, 64, 10}, 1e-3f);
    cam->SetTargetTexture("", 256, 128);  // back to the screen
    EXPECT_EQ(cam->pixelRect(), (eng::Rect{0, 0, 720, 1280}));
    // Sizes are clamped on both sides: 100000 comes down to 2048 and 1 goes up to 16.
    cam->SetTargetTexture("Huge", 100000, 1);
    EXPECT_EQ(cam->targetWidth(), 2048);
    EXPECT_EQ(cam->targetHeight(), 16);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsForPerspectiveAndOrthographic) {
    eng::Camera* cam = MakeCamera("Main Camera");
    cam->transform()->SetPosition({3, 13, -22});
    cam->transform()->SetEulerAngles({20, -35, 0});
    // In pixels this is a rectangle at 180, 128 of size 360 x 1024. Its centre is 0.25 + 0.5 / 2
    // and 0.1 + 0.8 / 2, so 0.5 both ways, which is why the last check still expects 360, 640.
    cam->SetRect({0.25f, 0.1f, 0.5f, 0.8f});
    const eng::Vec3 points[] = {{0, 0, 0}, {5, 2, 9}, {-40, 7, 100}, {3, 13.5f, -21}};
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(8);
        for (eng::Vec3 p : points) {
            SCOPED_TRACE(testing::Message()
                         << (ortho ? "ortho " : "perspective ") << p.x << "," << p.y << "," << p.z);
            eng::Vec3 s = cam->WorldToScreenPoint(p);
            // The tolerance grows with the point's distance from the origin, as float rounding
            // does: 0.001 at the origin, about 0.109 for the point at -40, 7, 100.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f * (1 + p.Length()));
            // The ray through the screen point passes through the world point at its depth.
            eng::Ray ray = cam->ScreenPointToRay(s.xy());
            eng::Vec3 toPoint = p - ray.origin;
            // Projecting onto the direction gives the distance along the ray wherever it starts,
            // so the same check serves both projections.
            float along = eng::Vec3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), p, 2e-3f * (1 + p.Length()));
        }
    }
    // The viewport offsets the screen: the view's centre is the centre of the rectangle.
    cam->SetOrthographic(false);
    eng::Vec3 ahead = cam->transform()->position() + cam->transform()->forward() * 10;
    ExpectNear(cam->WorldToScreenPoint(ahead), {360, 640, 10}, 1e-2f);
}

// The untagged camera is created first and still never chosen. With one tagged camera disabled and
// another on an inactive object, the third wins; enabling `off` again hands the role to it because
// it was created earlier.
TEST_F(CameraTest, MainIsTheFirstEnabledActiveTaggedCameraAndTheMaskPicksLayers) {
    eng::Camera* ui = MakeCamera("UICamera");
    eng::Camera* off = MakeCamera("Off", "MainCamera");
    eng::Camera* hidden = MakeCamera("Hidden", "MainCamera");
    eng::Camera* main = MakeCamera("Main Camera", "MainCamera");
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(eng::Camera::main(), main);
    off->SetEnabled(true);
    EXPECT_EQ(eng::Camera::main(), off);
    (void)ui;

    // Layer 8 is mask bit 256: clearing it hides that layer and nothing else.
    EXPECT_TRUE(main->DrawsLayer(8));
    main->SetCullingMask(main->cullingMask() & ~256u);
    EXPECT_FALSE(main->DrawsLayer(8));
    EXPECT_TRUE(main->DrawsLayer(eng::Layers::Default));
    // A 32-bit mask has no bit for layer 40, and the answer for such a layer is that it is not
    // drawn.
    EXPECT_FALSE(main->DrawsLayer(40));
}

}  // namespace

namespace {

// 0.2 s is 12 ticks of 1/60 s. Half way, after 6, a linear change from 60 to 39 stands at 60 -
// 10.5 = 49.5, and the update callback has run once per tick by the end.
TEST(CameraTweenTest, FieldOfViewReachesItsTargetAndDiesWithTheCamera) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    cam->SetFieldOfView(60);
    int updates = 0;
    eng::tween::FieldOfView(cam, 39, 0.2f).SetEase(eng::Ease::Linear).OnUpdate([&] { ++updates; });
    for (int i = 0; i < 6; ++i) engine.Tick(1.0 / 60.0);
    EXPECT_NEAR(cam->fieldOfView(), 49.5f, 1e-3f);
    for (int i = 0; i < 6; ++i) engine.Tick(1.0 / 60.0);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 39.0f);
    EXPECT_EQ(updates, 12);

    // This tween would last 60 ticks, so being inactive after two can only come from the camera's
    // destruction, which takes effect at the end of a frame.
    eng::Tweener t = eng::tween::FieldOfView(cam, 80, 1);
    eng::GameObject::Destroy(cam->gameObject());
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
