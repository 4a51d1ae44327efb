// Without a renderer the arms' poses, the food following the hands, the labels turning to the
// camera and the height markers laid over the world are written when read: the world played that
// way reads, transform for transform and bit for bit, as the same world written every frame (a
// renderer installed).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/ToolManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/render/HeadlessRenderer.h"
#include "gameplay/CameraControl.h"
#include "gameplay/CameraRoot.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// Every value a reader can take from a transform: local values, world matrix, world rotation.
using Snapshot = std::map<std::string, std::vector<float>>;

class PlayedWorld : public WorldFixture {
  public:
    void TestBody() override {}

    // Loads the world, lets the player eat with both hands beside the crowd, and reads every
    // transform at a few moments (reading in between must not change what comes after).
    std::vector<Snapshot> Play(bool everyFrame) {
        eng::HeadlessRenderer renderer;
        if (everyFrame) engine.SetRenderer(&renderer);
        EXPECT_EQ(engine.lazyVisuals(), !everyFrame);
        LoadWorld();
        GameContral* gc = GameContral::Inst;
        EXPECT_NE(gc, nullptr);
        if (gc && gc->Player) {
            gc->Player->Play();
            gc->Player->BothBuff(true);
        }
        std::vector<Snapshot> shots;
        for (double seconds : {0.35, 1.3, 2.75}) {
            Run(seconds);
            shots.push_back(Read());
        }
        // Once the player stops and the camera settles, a swipe turns the rig without placing
        // the height markers again: they stay where the camera's last move put them.
        if (gc && gc->Player) gc->Player->Stop();
        Run(2);
        if (CameraRoot* rig = CameraRoot::Inst) {
            eng::Gesture swipe;
            swipe.swipeVector = {160, 0};
            rig->On_Swipe(swipe);
        }
        Run(0.05);
        shots.push_back(Read());
        engine.SetRenderer(nullptr);
        return shots;
    }

  private:
    Snapshot Read() {
        Snapshot s;
        for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
            for (eng::GameObject* go : scene->GetRootGameObjects()) Walk(go->transform(), s);
        return s;
    }
    static void Walk(eng::Transform* t, Snapshot& s) {
        std::vector<float> v;
        auto add = [&v](const float* f, size_t n) { v.insert(v.end(), f, f + n); };
        eng::Vec3 p = t->localPosition(), sc = t->localScale();
        eng::Quat q = t->localRotation(), w = t->rotation();
        add(&p.x, 3);
        add(&sc.x, 3);
        add(&q.x, 4);
        add(&w.x, 4);
        add(&t->localToWorldMatrix().m[0][0], 16);
        std::string path = t->GetPath();
        while (s.count(path)) path += "+";  // siblings of the same name
        s[path] = std::move(v);
        for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), s);
    }
};

TEST(LazyVisualsTest, AWorldWrittenWhenReadReadsAsOneWrittenEveryFrame) {
    std::vector<Snapshot> everyFrame = PlayedWorld().Play(true);
    std::vector<Snapshot> whenRead = PlayedWorld().Play(false);
    ASSERT_EQ(everyFrame.size(), whenRead.size());
    for (size_t k = 0; k < everyFrame.size(); ++k) {
        SCOPED_TRACE("reading " + std::to_string(k + 1));
        ASSERT_EQ(everyFrame[k].size(), whenRead[k].size());
        int holders = 0, markers = 0;
        for (const auto& [path, values] : everyFrame[k]) {
            auto it = whenRead[k].find(path);
            ASSERT_NE(it, whenRead[k].end()) << path;
            ASSERT_EQ(values.size(), it->second.size()) << path;
            EXPECT_EQ(std::memcmp(values.data(), it->second.data(), values.size() * sizeof(float)),
                      0)
                << path;
            holders += path.ends_with("/LeftItems") || path.ends_with("/RightItems");
            markers += path.ends_with("Line/HightLine") || path.ends_with("Line/MaxHightLine");
        }
        EXPECT_GE(holders, 4);  // the player's and the crowd's food is among what was compared
        EXPECT_EQ(markers, 2);  // and the main panel's height markers
    }
}

// The height markers' waiting placement: a marker the main panel places at once (the next height
// task's) keeps its new place when read, and the camera going away places them first.
class TaskMarkerWorld : public WorldFixture {
  public:
    void TestBody() override {}

    void Check() {
        for (float target : {20.0f, 40.0f}) {
            auto* task = tables->add_m_highttaskdata();
            task->set_targeth(target);
            task->set_rewardvalue(1.5f);
        }
        LoadWorld();
        MainPanel* panel = UIRoot::Opened<MainPanel>();
        ASSERT_TRUE(panel && panel->HightTaskLine);
        ASSERT_TRUE(panel->HightTaskLine->gameObject()->activeSelf());
        panel->RefreshHightUI(5);
        ASSERT_TRUE(panel->HightTaskLine->pending());
        data->HightTaskIndex = 1;
        panel->RefreshHightTaskLineState();
        EXPECT_FLOAT_EQ(panel->TaskH, 40);
        EXPECT_EQ(panel->HightTaskLine->position(), ToolManager::GetUIPos({0, 0.2f * 40, 0}));
    }

    // The rig's camera going away (the world scene left) places the waiting markers with it.
    void CheckCameraLeaving() {
        LoadWorld();
        MainPanel* panel = UIRoot::Opened<MainPanel>();
        ASSERT_TRUE(panel && panel->MaxHightLine && CameraControl::Inst);
        data->MaxPlayerHight = 30;
        panel->RefreshHightUI(5);
        ASSERT_TRUE(panel->MaxHightLine->pending());
        const eng::Vec3 expected = ToolManager::GetUIPos({0, 0.2f * 30, 0});
        CameraControl::Inst->gameObject()->SetActive(false);
        EXPECT_FALSE(panel->MaxHightLine->pending());
        EXPECT_EQ(panel->MaxHightLine->position(), expected);
    }
};

TEST(LazyVisualsTest, AMarkerPlacedAtOnceKeepsItsPlaceOverAWaitingOne) {
    TaskMarkerWorld().Check();
}

TEST(LazyVisualsTest, WaitingMarkersArePlacedBeforeTheirCameraGoes) {
    TaskMarkerWorld().CheckCameraLeaving();
}

}  // namespace
