// The shipped demo scene loads from the real content folder without a single error line, and its
// pool hands out its effect.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Pool.h"
#include "engine/scene/SceneManager.h"

namespace {

TEST(DemoSceneTest, LoadsCleanlyDrawsAndSpawnsItsEffect) {
    eng::Log::Capture log;
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    eng::Engine engine(cfg);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Demo"));
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    ASSERT_NE(eng::Camera::main(), nullptr);
    eng::RenderFrame frame;
    eng::CollectRenderFrame(engine, frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_GE(frame.passes[0].opaque.size(), 6u);
    EXPECT_EQ(frame.lights.size(), 1u);

    auto* pool = engine.FindRootObject("VFX")->GetComponent<eng::Pool>();
    eng::Transform* sparkle = pool->Spawn("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->gameObject()->GetComponent<eng::ParticleSystem>()->isPlaying());
}

}  // namespace
