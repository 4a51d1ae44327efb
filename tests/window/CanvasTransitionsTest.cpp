// Panel entrances and exits are drawn only: a canvas with an exit that stops being drawn is drawn
// once more from its last picture, fading, at its old place in the order, and then never again.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/window/CanvasTransitions.h"

namespace {

using eng::BatchVertex;
using eng::CanvasTransitions;
using eng::DrawBatch;
using eng::EventSystem;

const eng::Vec2 kScreen{720, 1280};

// One opaque white triangle at (x, 100) for `list`.
void Draw(CanvasTransitions& t, const EventSystem::CanvasDrawList& list, DrawBatch& batch, float x,
          double now) {
    const size_t first = batch.vertices.size();
    for (int k = 0; k < 3; ++k) batch.Add(BatchVertex{x + k, 100, 0, 0, 0, 255, 255, 255, 255});
    t.AfterCanvas(list, first, batch, now, kScreen);
}

TEST(CanvasTransitions, AClosedCanvasFadesOutInItsPlaceThenGoes) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* below = eng::GameObject::Create("Below")->AddComponent<eng::Canvas>();
    auto* panel = eng::GameObject::Create("Panel")->AddComponent<eng::Canvas>();
    panel->SetExit(0.12f, 0.9f);
    EventSystem::CanvasDrawList lb{below, 2, false, {}}, lp{panel, 4, false, {}};

    CanvasTransitions t;
    DrawBatch batch;
    t.BeginFrame({lb, lp}, 0);
    Draw(t, lb, batch, 10, 0);
    Draw(t, lp, batch, 50, 0);

    // The panel goes: the next frame draws its copy after the canvas below it, half faded.
    eng::GameObject::Destroy(panel->gameObject());
    engine.Tick(1.0 / 60);
    batch.Clear();
    t.BeginFrame({lb}, 1.0);
    t.AddGhosts(2, batch, 0, 1.0, kScreen);
    EXPECT_TRUE(batch.vertices.empty()) << "drawn under a canvas it was above";
    Draw(t, lb, batch, 10, 1.0);
    t.AddGhosts(INT_MAX, batch, 0, 1.06, kScreen);
    ASSERT_EQ(batch.vertices.size(), 6u);
    EXPECT_NEAR(batch.vertices[3].a, 128, 2);
    EXPECT_EQ(batch.vertices[0].a, 255) << "the canvas below is untouched";

    // Its time is up: nothing more is drawn and nothing is kept.
    batch.Clear();
    t.BeginFrame({lb}, 1.2);
    t.AddGhosts(INT_MAX, batch, 0, 1.2, kScreen);
    EXPECT_TRUE(batch.vertices.empty());
}

TEST(CanvasTransitions, AnOpeningCanvasGrowsAndFadesInWhileBackdropsOnlyFade) {
    std::vector<BatchVertex> v = {
        {460, 640, 0, 0, 0, 255, 255, 255, 255},  {460, 740, 0, 0, 0, 255, 255, 255, 255},
        {560, 640, 0, 0, 0, 255, 255, 255, 255},  // a small triangle right of the centre
        {0, 0, 0, 0, 0, 255, 255, 255, 255},      {720, 0, 0, 0, 0, 255, 255, 255, 255},
        {720, 1280, 0, 0, 0, 255, 255, 255, 255},  // a full-screen backdrop triangle
    };
    eng::ScaleAndFade(v, 0, v.size(), kScreen * 0.5f, 0.5f, 0.5f, kScreen);
    EXPECT_FLOAT_EQ(v[0].x, 410);
    EXPECT_FLOAT_EQ(v[1].y, 690);
    EXPECT_FLOAT_EQ(v[5].x, 720);
    EXPECT_FLOAT_EQ(v[5].y, 1280);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_EQ(v[5].a, 128);
}

}  // namespace
