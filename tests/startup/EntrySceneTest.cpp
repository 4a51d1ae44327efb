// The shipped entry scene: every element its controllers and the console reach by path exists,
// and building it reports nothing missing.
#include <gtest/gtest.h>

#include "app/SimulatedPublisherSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "startup/AntiAddictionSystem.h"

namespace {

// Loads the Entry scene in an engine set up from the shipped settings and looks up a fixed list of
// object paths in it. The log capture is opened before the engine, so it also collects errors from
// setup, loading and the first frame, which are then searched for signs of unresolved content.
// Last come the draw order and persistence of the overlay singleton.
TEST(EntrySceneTest, ElementsResolve) {
    eng::Log::Capture log;
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    cfg.settings.LoadFile(cfg.contentDir / "settings.json");
    eng::Engine engine(cfg);
    app::SimulatedPublisherSdk::Install(engine);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Entry"));
    engine.Tick(1.0 / 60);
    for (const char* path :
         {"UserInfo/UserPanel/Accept", "UserInfo/UserPanel/privacyPanel", "UserInfo/Permissions",
          "UserInfo/sliderObj", "Loading/StartButton", "AgePanel/Panel", "AgePanel/AgeBadge",
          "AntiAddictionSystem/mask/inputFieldForName",
          "AntiAddictionSystem/mask/inputFieldForCode", "AntiAddictionSystem/mask/btnCommit",
          "AntiAddictionSystem/alertmask/btnOk", "AntiAddictionSystem/alertmask/alertText"}) {
        std::string s(path);
        // The first path segment names a root object and the rest is searched below it:
        // "AgePanel/Panel" takes root AgePanel, then its child Panel.
        eng::GameObject* root = engine.FindRootObject(s.substr(0, s.find('/')));
        ASSERT_TRUE(root) << path;
        EXPECT_TRUE(root->transform()->Find(s.substr(s.find('/') + 1))) << path;
    }
    // Errors without one of these three substrings do not fail the test.
    for (const std::string& e : log.errors()) {
        EXPECT_EQ(e.find("missing"), std::string::npos) << e;
        EXPECT_EQ(e.find("resolve"), std::string::npos) << e;
        EXPECT_EQ(e.find("Entry.json"), std::string::npos) << e;
    }
    // The overlay draws above every other canvas of the game.
    ASSERT_TRUE(AntiAddictionSystem::Inst);
    EXPECT_GT(AntiAddictionSystem::Inst->GetComponent<eng::Canvas>()->sortingOrder(), 100);
    EXPECT_TRUE(AntiAddictionSystem::Inst->gameObject()->scene()->persistent());
}

}  // namespace
