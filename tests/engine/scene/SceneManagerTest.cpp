// Scene switches: direct and background loads, held activation, what is destroyed and what
// survives, and failures that leave the current scene running.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

std::vector<std::string> g_hooks;

struct SceneProbe : eng::Behaviour {
    void Put(const char* hook) { g_hooks.push_back(name() + "." + hook); }
    void Awake() override { Put("Awake"); }
    void Start() override { Put("Start"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
};
ENG_REGISTER_COMPONENT(SceneProbe);

class SceneManagerTest : public testing_content::ContentFixture {
  protected:
    SceneManagerTest() {
        g_hooks.clear();
        for (const char* name : {"Entry", "S0", "S1"})
            Write(std::string("scenes/") + name + ".json",
                  std::string(R"({"name": ")") + name + R"(", "roots": [{"name": ")" + name +
                      R"(Root", "components": [{"type": "SceneProbe"}]}]})");
    }
    eng::SceneManager& scenes() { return engine().scenes(); }
    std::string active() { return scenes().activeSceneName(); }
    // Starts in the entry scene with one persistent object.
    void StartInEntry() {
        ASSERT_TRUE(scenes().LoadSceneNow("Entry"));
        auto* keeper = eng::GameObject::Create("Keeper");
        keeper->SetActive(false);
        keeper->AddComponent<SceneProbe>();
        keeper->SetActive(true);
        eng::GameObject::DontDestroyOnLoad(keeper);
        Frame();
        g_hooks.clear();
    }
};

TEST_F(SceneManagerTest, DirectLoadSwitchesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    StartInEntry();
    std::vector<std::string> loaded;
    int token = scenes().AddSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
    int removed = scenes().AddSceneLoaded([&](const std::string&) { loaded.push_back("removed"); });
    scenes().RemoveSceneLoaded(removed);

    scenes().LoadScene("S1");
    EXPECT_EQ(active(), "Entry");  // nothing happens before the end of the frame
    Frame();
    EXPECT_EQ(active(), "S1");
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"EntryRoot.OnDisable", "EntryRoot.OnDestroy",
                                                 "S1Root.Awake"}));
    EXPECT_EQ(engine().activeScene().FindRoot("EntryRoot"), nullptr);
    EXPECT_NE(engine().FindRootObject("Keeper"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"S1"}));
    Frame();
    EXPECT_EQ(g_hooks.back(), "S1Root.Start");
    scenes().RemoveSceneLoaded(token);
}

TEST_F(SceneManagerTest, BackgroundLoadIsHeldAtNinetyPercentUntilAllowedAndSharedWhilePending) {
    StartInEntry();
    eng::AsyncOperationPtr op = scenes().LoadSceneAsync("S0");
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(active(), "Entry");
    EXPECT_TRUE(g_hooks.empty());

    // A second controller asking for the same scene joins the pending load.
    EXPECT_EQ(scenes().LoadSceneAsync("S0"), op);

    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(active(), "S0");
    EXPECT_EQ(engine().activeScene().rootCount(), 1);  // built once, not once per request
    EXPECT_NE(engine().FindRootObject("Keeper"), nullptr);
    // Once done, a new request is a new load.
    EXPECT_NE(scenes().LoadSceneAsync("S0"), op);
}

TEST_F(SceneManagerTest, UnheldBackgroundLoadSwitchesAtTheEndOfTheRequestFrame) {
    StartInEntry();
    eng::AsyncOperationPtr op = scenes().LoadSceneAsync("S1");
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(active(), "S1");
}

TEST_F(SceneManagerTest, DirectLoadCompletesAPendingBackgroundLoadOfTheSameScene) {
    StartInEntry();
    eng::AsyncOperationPtr op = scenes().LoadSceneAsync("S1");
    op->SetAllowSceneActivation(false);
    Frame();
    scenes().LoadScene("S1");
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(active(), "S1");
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "S1Root.Awake"), 1);
}

TEST_F(SceneManagerTest, MissingMalformedOrUnsafeScenesLeaveTheCurrentSceneRunning) {
    Write("scenes/Broken.json", R"({"name": "Broken", "roots": [{"name": 5}]})");
    Write("scenes/Reaching.json", R"({"name": "Reaching", "readAhead": ["../x"], "roots": []})");
    StartInEntry();
    log_.Clear();

    scenes().LoadScene("Nope");
    eng::AsyncOperationPtr broken = scenes().LoadSceneAsync("Broken");
    eng::AsyncOperationPtr unsafe = scenes().LoadSceneAsync("../settings");
    Frame();
    EXPECT_EQ(active(), "Entry");
    EXPECT_NE(engine().activeScene().FindRoot("EntryRoot"), nullptr);
    EXPECT_TRUE(broken->failed());
    EXPECT_FALSE(broken->isDone());
    EXPECT_TRUE(unsafe->failed());
    ASSERT_EQ(log_.errors().size(), 3u);
    EXPECT_TRUE(log_.Contains("'../settings' is not a valid scene name"));
    EXPECT_TRUE(log_.Contains("scene 'Nope' not found (content/scenes/Nope.json)"));
    EXPECT_TRUE(log_.Contains("content/scenes/Broken.json: GameObject: name: expected a text"));
    EXPECT_FALSE(scenes().LoadSceneNow("Nope"));
    EXPECT_FALSE(scenes().LoadSceneNow("Reaching"));
    EXPECT_TRUE(
        log_.Contains("content/scenes/Reaching.json: readAhead: expected a list of prefab"));
    EXPECT_EQ(active(), "Entry");
}

// The prefabs a scene names are read alongside it; what they build and what they report is the
// same as when each was read at its first use: a broken and a missing one are each reported
// once, and the scene goes on without them.
TEST_F(SceneManagerTest, PrefabsNamedByASceneAreReadWithItAndTheirFailuresReportedOnce) {
    Write("prefabs/Parts/Hat.json",
          R"({"name": "Hat", "children": [{"prefab": "Parts/Feather"}]})");
    Write("prefabs/Parts/Feather.json", R"({"name": "Feather"})");
    Write("prefabs/Parts/Broken.json", R"({"name": 5})");
    Write("ui/Till.json", R"({"name": "Till", "rect": {}})");
    Write("scenes/Shop.json", R"({"name": "Shop", "readAhead": ["UI/Till"], "roots": [
        {"name": "Shelf", "children": [{"prefab": "Parts/Hat", "name": "A"},
                                       {"prefab": "Parts/Hat", "name": "B"},
                                       {"prefab": "Parts/Broken"}, {"prefab": "Parts/Gone"}]}]})");
    StartInEntry();
    log_.Clear();
    ASSERT_TRUE(scenes().LoadSceneNow("Shop"));
    eng::GameObject* shelf = engine().activeScene().FindRoot("Shelf");
    ASSERT_NE(shelf, nullptr);
    for (const char* path : {"A/Feather", "B/Feather"})
        EXPECT_NE(shelf->transform()->Find(path), nullptr) << path;
    const char* broken = "content/prefabs/Parts/Broken.json: GameObject: name: expected a text";
    const char* gone = "prefab 'Parts/Gone' not found";
    EXPECT_EQ(log_.errors().size(), 4u);  // each with the line of the object it skipped
    EXPECT_TRUE(log_.Contains(broken));
    EXPECT_TRUE(log_.Contains(gone));
    EXPECT_TRUE(log_.Contains("Shelf/Broken: prefab: 'Parts/Broken' could not be loaded"));

    // The layout the scene reads ahead is there without its file.
    std::filesystem::remove(dir_ / "ui/Till.json");
    EXPECT_NE(engine().resources().LoadPrefab("UI/Till"), nullptr);

    // A second visit builds the same from the cache; the files' faults are not reported again.
    log_.Clear();
    ASSERT_TRUE(scenes().LoadSceneNow("Shop"));
    EXPECT_NE(engine().activeScene().FindRoot("Shelf"), nullptr);
    EXPECT_EQ(log_.errors().size(), 2u);
    EXPECT_FALSE(log_.Contains(broken));
    EXPECT_FALSE(log_.Contains(gone));
}

// A scene read ahead is built by the direct load that comes as if read then; a broken one says
// so when it is loaded, not when it is read; a read is taken once (a later load reads the file).
TEST_F(SceneManagerTest, AScenesReadAheadIsTakenByItsLoadAndReportsThere) {
    Write("scenes/Broken.json", R"({"name": "Broken", "roots": [{"name": 5}]})");
    StartInEntry();
    log_.Clear();
    scenes().ReadAhead("S1");
    scenes().ReadAhead("Broken");
    scenes().ReadAhead("../settings");
    Frame();
    EXPECT_TRUE(log_.errors().empty());
    scenes().LoadScene("S1");
    Frame();
    EXPECT_EQ(active(), "S1");
    EXPECT_NE(engine().activeScene().FindRoot("S1Root"), nullptr);
    EXPECT_FALSE(scenes().LoadSceneNow("Broken"));
    EXPECT_EQ(active(), "S1");
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(log_.Contains("content/scenes/Broken.json: GameObject: name: expected a text"));

    Write("scenes/S1.json", R"({"name": "S1", "roots": [{"name": "Rebuilt"}]})");
    ASSERT_TRUE(scenes().LoadSceneNow("S1"));
    EXPECT_NE(engine().activeScene().FindRoot("Rebuilt"), nullptr);
}

TEST_F(SceneManagerTest, WindowRunsReadTheSceneOnAWorkerAndStillWaitForPermission) {
    headless_ = false;
    StartInEntry();
    eng::AsyncOperationPtr op = scenes().LoadSceneAsync("S0");
    op->SetAllowSceneActivation(false);
    // The read finishes on its own schedule; poll frames for it (bounded, not timed).
    for (int i = 0; i < 2000 && op->progress() < 0.9f; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(active(), "Entry");
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_EQ(active(), "S0");
}

}  // namespace
