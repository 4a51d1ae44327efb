// The render walk: what each camera draws (culling mask, active, enabled), in what order, with
// which material and sky.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// Runs a small scene through CollectRenderFrame and checks the passes, draw order, world matrices,
// colours and particle state that come out. The constructor writes the materials and the scene,
// SetUp loads the scene, and a test then changes components and calls Collect again to see the
// effect. Collect fills a new frame from the engine's current state, so a change shows without a
// tick; only the particle and renderer tests advance the engine with Frame. GoogleTest builds a
// new fixture for each test, so a changed mask, material or time scale doesn't reach the next one.
class RenderFrameTest : public testing_content::ContentFixture {
  protected:
    // Only writes files: the engine is created by the first engine() call, which comes in SetUp,
    // when the content is already in place.
    RenderFrameTest() {
        Write("materials/Sky.json", R"({"shader": "Skybox", "properties": {"_Tint": "#102030"}})");
        Write("materials/Body.json", R"({"color": "#FFCC99"})");
        Write("materials/Glass.json", R"({"shader": "Transparent", "color": "#FFFFFF80"})");
        // Seen from the main camera at z -10, Body is 10 away, Near 12, Window 15 and Far 30; the
        // order checks rest on these distances. Crowd, Off and Disabled are left out for three
        // different reasons: layer, inactive object and disabled component. No object is put on
        // the UI layer, so the second camera's pass has nothing opaque to draw.
        Write("scenes/World.json", R"({"name": "World", "ambient": "#202020", "roots": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"pos": [0, 0, -10]},
           "components": [{"type": "Camera", "cullingMask": ["Default"], "depth": 1},
                          {"type": "Skybox", "material": "Materials/Sky"}]},
          {"name": "UICamera", "components": [{"type": "Camera", "clearFlags": "Depth",
                                               "cullingMask": ["UI"], "depth": 5}]},
          {"name": "Far", "transform": {"pos": [0, 0, 20]}, "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "box"}},
            {"type": "MeshRenderer", "material": "Materials/Body"}]},
          {"name": "Near", "transform": {"pos": [0, 0, 2]}, "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "box"}},
            {"type": "MeshRenderer", "material": "Materials/Body"}]},
          {"name": "Window", "transform": {"pos": [0, 0, 5]}, "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "box"}},
            {"type": "MeshRenderer", "material": "Materials/Glass"}]},
          {"name": "Crowd", "layer": 8, "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "capsule"}}, {"type": "MeshRenderer"}]},
          {"name": "Off", "active": false, "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "box"}}, {"type": "MeshRenderer"}]},
          {"name": "Disabled", "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "box"}}, {"type": "MeshRenderer", "enabled": false}]},
          {"name": "Sparkle", "components": [{"type": "ParticleSystem", "looping": false, "duration": 1}]},
          {"name": "Player", "children": [{"name": "Bone", "transform": {"scale": [2, 1, 2]}},
            {"name": "Body", "components": [{"type": "SkinnedMeshRenderer",
              "mesh": {"primitive": "sphere"}, "rootBone": "/Player/Bone", "material": "Materials/Body"}]}]}
        ]})");
    }
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a scene that
    // didn't load. The message with front() is evaluated only when the check fails, that is, when
    // there is an error to show.
    void SetUp() override {
        ASSERT_TRUE(engine().scenes().LoadSceneNow("World"));
        ASSERT_TRUE(log_.errors().empty()) << log_.errors().front();
    }
    eng::RenderFrame Collect() {
        eng::RenderFrame f;
        eng::CollectRenderFrame(engine(), f);
        return f;
    }
    // Keeps the order of the items, so comparing the result checks the sorting as well as the
    // selection.
    static std::vector<std::string> Names(const std::vector<eng::DrawItem>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i.renderer->name());
        return out;
    }
    eng::GameObject* Find(const char* name) { return engine().activeScene().FindRoot(name); }
};

TEST_F(RenderFrameTest, EachCameraDrawsItsLayersInDrawingOrder) {
    eng::RenderFrame f = Collect();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera->name(), "Main Camera");  // depth 1 before depth 5
    EXPECT_EQ(f.ambient, eng::Color::RGB255(0x20, 0x20, 0x20));
    // Refers into f, which stays as collected: the later Collect with the wider mask fills a frame
    // of its own.
    const eng::CameraPass& main = f.passes[0];
    // Opaque nearest first; the crowd, inactive and disabled renderers are not drawn.
    EXPECT_EQ(Names(main.opaque), (std::vector<std::string>{"Body", "Near", "Far"}));
    // Blended items go farthest first, the reverse of the opaque ones: Window at 15 comes before
    // Sparkle at 10.
    EXPECT_EQ(Names(main.transparent), (std::vector<std::string>{"Window", "Sparkle"}));
    EXPECT_TRUE(f.passes[1].opaque.empty());

    // Showing the crowd layer (bit 256) brings the crowd in.
    auto* cam = Find("Main Camera")->GetComponent<eng::Camera>();
    // Crowd is on layer 8 and 1 << 8 is 256. Or-ing the bit in keeps Default visible, so the count
    // goes from 3 to 4.
    cam->SetCullingMask(cam->cullingMask() | 256u);
    EXPECT_EQ(Collect().passes[0].opaque.size(), 4u);

    // A skinned body is drawn in its bone's space.
    auto body = std::find_if(main.opaque.begin(), main.opaque.end(),
                             [](auto& i) { return i.renderer->name() == "Body"; });
    // The 2 is the x scale of Bone; Body and Player set no scale, so Body's own transform would
    // give 1.
    EXPECT_FLOAT_EQ(body->world.m[0][0], 2.0f);
    EXPECT_NE(body->mesh, nullptr);
}

TEST_F(RenderFrameTest, ADrawScaleGrowsTheDrawnMeshAboutItsPivotOnly) {
    auto* far = Find("Far")->GetComponent<eng::MeshRenderer>();
    // Returns the matrix by value, since the frame it is read from ends with the call.
    auto drawnFar = [this] {
        eng::RenderFrame f = Collect();
        for (auto& i : f.passes[0].opaque)
            if (i.renderer->name() == "Far") return i.world;
        return eng::Mat4{};
    };
    far->SetDrawScale(Find("Near")->transform(), 3);  // Near at z 2, Far at z 20
    eng::Mat4 m = drawnFar();
    EXPECT_FLOAT_EQ(m.m[0][0], 3);
    EXPECT_FLOAT_EQ(m.m[2][2], 3);
    // Row 3 holds the translation. Far lies 18 beyond the pivot in z, and three times that from z
    // 2 puts it at 56.
    EXPECT_FLOAT_EQ(m.m[3][2], 2 + 3 * 18);
    // The scale acts on the drawn matrix only: the object's transform still says z 20 and scale 1.
    EXPECT_EQ(far->transform()->position(), (eng::Vec3{0, 0, 20}));
    EXPECT_EQ(far->transform()->localScale(), (eng::Vec3{1, 1, 1}));

    far->SetDrawScale(nullptr, 3);  // no pivot: drawn as it is
    EXPECT_FLOAT_EQ(drawnFar().m[3][2], 20);
}

TEST_F(RenderFrameTest, TintingASkyOrARendererLeavesTheSharedMaterialAlone) {
    // Taken before the sky is tinted, so the last check on it shows whether the tint reached the
    // shared material.
    auto asset = engine().resources().LoadMaterial("Materials/Sky");
    eng::RenderFrame f = Collect();
    EXPECT_EQ(f.passes[0].clearColor, eng::Color::RGB255(0x10, 0x20, 0x30));

    auto* sky = Find("Main Camera")->GetComponent<eng::Skybox>();
    sky->material()->SetColor("_Tint", eng::Color{1, 0, 0, 1});
    EXPECT_EQ(Collect().passes[0].clearColor, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(asset->GetColor("_Tint"), eng::Color::RGB255(0x10, 0x20, 0x30));

    // Far and Near share the body material; Near's own copy changes only Near.
    auto* near = Find("Near")->GetComponent<eng::MeshRenderer>();
    auto* far = Find("Far")->GetComponent<eng::MeshRenderer>();
    // Must come before material() is called on Near, which gives it a copy of its own.
    EXPECT_EQ(near->sharedMaterial(), far->sharedMaterial());
    near->material()->color = eng::Color{0, 1, 0, 1};
    EXPECT_EQ(near->drawnMaterial().color, (eng::Color{0, 1, 0, 1}));
    EXPECT_EQ(far->drawnMaterial().color, eng::Color::RGB255(0xFF, 0xCC, 0x99));
    // Setting a material replaces the copy.
    near->SetMaterial(engine().resources().LoadMaterial("Materials/Glass"));
    // The tinted copy came from the opaque Body material, so a transparent result shows that Glass
    // is now the one drawn.
    EXPECT_TRUE(near->drawnMaterial().transparent());
}

TEST_F(RenderFrameTest, ParticleSystemsKeepGameTimeAndReplayWhenReenabled) {
    auto* ps = Find("Sparkle")->GetComponent<eng::ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());  // played on awake
    EXPECT_EQ(ps->playCount(), 1u);
    engine().time().SetTimeScale(0);
    Frame();
    // No frame has run since the scene was loaded, so a tick at time scale 0 must leave exactly 0.
    EXPECT_EQ(ps->elapsed(), 0.0);
    engine().time().SetTimeScale(1);
    for (int i = 0; i < 30; ++i) Frame();
    // 30 frames of 1/60 s make 0.5 s; the paused frame adds nothing.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(ps->isEmitting());
    // 90 frames in all, 1.5 s, which is past the 1 s duration but within the particles' lifetime.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(ps->isEmitting());  // emission over after 1 s, particles live on
    EXPECT_TRUE(ps->isPlaying());
    // 390 frames make 6.5 s, beyond the 6 s at which a particle emitted last would end.
    for (int i = 0; i < 5 * 60; ++i) Frame();  // + startLifetime 5 s: done
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(Collect().passes[0].transparent.size() == 1u);  // only the window

    // Like a pooled effect taken again: deactivated and activated, it plays from the start.
    Find("Sparkle")->SetActive(false);
    Find("Sparkle")->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->elapsed(), 0.0);
    // One play from awake and one from the reactivation; stopping and deactivating don't count.
    EXPECT_EQ(ps->playCount(), 2u);
}

TEST_F(RenderFrameTest, HeadlessRendererCountsFramesAndCanCollect) {
    // With true it also collects each frame it is given, which lastFrame() below relies on.
    eng::HeadlessRenderer renderer(true);
    engine().SetRenderer(&renderer);
    Frame();
    Frame();
    // The engine belongs to the fixture and outlives this local renderer, so the pointer has to be
    // cleared before the test returns.
    engine().SetRenderer(nullptr);
    EXPECT_EQ(renderer.frames(), 2u);
    EXPECT_EQ(renderer.lastFrame().passes.size(), 2u);
}

}  // namespace
