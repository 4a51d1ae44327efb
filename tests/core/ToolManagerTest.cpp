// The utility toolkit: the lazy singleton, delayed actions, weighted picks, show-only-these and
// the restartable routine slot.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/IEnumeratorItem.h"
#include "core/ToolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace {

// Checks the toolkit on a real engine that the tests step by hand at 60 frames a second. The
// fixture gives each test its own engine, in which singletons, delayed actions and routines live,
// and Run turns seconds into ticks. Counting and Host are probes: one counts how often a singleton
// is initialised, the other how many frames its routine has seen. Random picks are judged by
// drawing many times and comparing the counts with the expected chances.
struct Counting : MonoSingleton<Counting> {
    // Static, so the count outlives each instance and can show that a second one was built; a test
    // has to set it to zero first.
    static inline int inits = 0;
    void OnInit() override { ++inits; }
};

struct Host : eng::Behaviour {
    int ticks = 0;
    // Never ends by itself, so it counts until it is stopped. The wait comes before the increment,
    // so starting the routine adds nothing until a later frame resumes it.
    eng::Routine Count() {
        for (;;) {
            co_await eng::NextFrame{};
            ++ticks;
        }
    }
};

class ToolManagerTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    void Run(double seconds) {
        // The added half rounds to the nearest frame, so a product that lands just below a whole
        // number does not lose one: 0.9 seconds are 54 ticks.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Tick(1.0 / 60.0);
    }
    // Chi-squared statistic of observed counts against expected probabilities.
    static double ChiSquared(const std::vector<int>& counts, const std::vector<double>& p, int n) {
        double chi = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            // Each count needs a probability above zero, or this expected count becomes a zero
            // divisor. For 10100 and 9900 out of 20000 at one half each, both terms are 100 * 100
            // / 10000, so the statistic is 2.
            double e = p[i] * n;
            chi += (counts[i] - e) * (counts[i] - e) / e;
        }
        return chi;
    }
    static std::vector<int> Draw(const std::vector<int32_t>& weights, int n) {
        std::vector<int> counts(weights.size(), 0);
        for (int i = 0; i < n; ++i) {
            int k = ToolManager::GetIndexByWeight(weights);
            EXPECT_GE(k, 0);
            // A failed EXPECT_GE does not leave the function, so this check keeps a -1 from being
            // used as an index.
            if (k >= 0) ++counts[size_t(k)];
        }
        return counts;
    }
};

TEST_F(ToolManagerTest, SingletonIsCreatedOncePersistentAndNamedAfterItsType) {
    Counting::inits = 0;
    Counting* first = Counting::inst();
    EXPECT_EQ(Counting::inst(), first);
    EXPECT_EQ(Counting::inits, 1);
    EXPECT_EQ(first->gameObject()->name(), "Counting");
    EXPECT_EQ(engine.persistentScene().FindRoot("Counting"), first->gameObject());

    // Once its object is gone, the next use builds a new instance.
    eng::GameObject::Destroy(first->gameObject());
    // Carries out the pending destruction at once, without a tick, so that the next inst() finds
    // the old instance gone.
    engine.FlushDestroyed();
    EXPECT_NE(Counting::inst(), nullptr);
    EXPECT_EQ(Counting::inits, 2);
}

TEST_F(ToolManagerTest, SingletonAdoptsAnExistingLiveInstance) {
    // The component has to exist before the first inst(), which would otherwise create an instance
    // of its own.
    auto* existing = eng::GameObject::Create("Tools")->AddComponent<ToolManager>();
    EXPECT_EQ(ToolManager::inst(), existing);
}

TEST_F(ToolManagerTest, DelayedActionsWaitGameTimeOrOneFrame) {
    int timed = 0, framed = 0;
    ToolManager::inst()->DoAction(1.0f, [&] { ++timed; });
    ToolManager::inst()->DoAction([&] { ++framed; });
    ToolManager::inst()->DoAction(0.5f, nullptr);  // an absent action is fine
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(framed, 1);
    engine.time().SetTimeScale(0);  // frozen game time holds the timed action
    // Two seconds of ticks are twice the action's delay, so an action timed by real instead of
    // game time would fire here.
    Run(2);
    EXPECT_EQ(timed, 0);
    engine.time().SetTimeScale(1);
    // With the first tick, 55 frames of game time have now passed, about 0.92 seconds and short of
    // the delay of 1. The 12 frames of the next Run bring it to 67, about 1.12 seconds.
    Run(0.9);
    EXPECT_EQ(timed, 0);
    Run(0.2);
    EXPECT_EQ(timed, 1);
    // Still one after all those frames: the action runs once, not on every frame.
    EXPECT_EQ(framed, 1);
}

TEST_F(ToolManagerTest, GuardedActionIsSkippedWhenItsOriginatorIsGone) {
    int calls = 0;
    auto* keep = eng::GameObject::Create("Keep");
    auto* gone = eng::GameObject::Create("Gone");
    ToolManager::inst()->DoAction(0.1f, keep, [&] { ++calls; });
    // Adds 10 where the other adds 1, so the total tells which of them ran.
    ToolManager::inst()->DoAction(0.1f, gone, [&] { calls += 10; });
    // Destroyed while the action is still waiting, so the originator has to be checked when the
    // delay is over, not only when the action is handed in.
    eng::GameObject::Destroy(gone);
    Run(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ToolManagerTest, StoppingAScenesActionsStopsOnlyThoseItsObjectsOwn) {
    int calls = 0;
    auto* room = eng::GameObject::Create("Room");  // in the active scene
    auto* kept = eng::GameObject::Create("Kept");
    // Takes the object out of the active scene, so stopping the actions of the room's scene must
    // not reach it.
    eng::GameObject::DontDestroyOnLoad(kept);
    auto* part = eng::GameObject::Create("Part", room->transform())->AddComponent<Host>();
    // Each action adds its own power of ten, so the sum names those that ran: 1100 is the kept
    // object's 100 and the unowned 1000, without the room's 1 and its part's 10.
    ToolManager::inst()->DoAction(0.1f, room, [&] { calls += 1; });
    ToolManager::inst()->DoAction(0.1f, part, [&] { calls += 10; });  // a component, a child's
    ToolManager::inst()->DoAction(0.1f, kept, [&] { calls += 100; });
    ToolManager::inst()->DoAction(0.1f, [&] { calls += 1000; });  // unowned: the game's
    ToolManager::inst()->StopActionsOf(room->scene());
    Run(0.5);
    EXPECT_EQ(calls, 1100);
    EXPECT_TRUE(room->activeSelf());  // the originators live on; only their actions stopped
}

TEST_F(ToolManagerTest, WeightedPickNeverDrawsZeroWeights) {
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ToolManager::GetIndexByWeight({0, 5, 0}), 1);
    EXPECT_EQ(ToolManager::GetIndexByWeight({0, 0, 0}), -1);
    EXPECT_EQ(ToolManager::GetIndexByWeight({}), -1);
    // A negative weight counts as nothing to draw, like a zero, and with no positive weight the
    // result is -1.
    EXPECT_EQ(ToolManager::GetIndexByWeight({-3, 0}), -1);
}

// The last pair of weights adds up to 4000000000, more than the 2147483647 that an int32_t holds.
TEST_F(ToolManagerTest, WeightedPickFollowsTheWeights) {
    // Thresholds at p = 0.0001, so a sound generator practically never fails them.
    const int n = 20000;
    // With 10000 expected on each side, a split of 10274 to 9726 gives about 15.02 and passes,
    // while 10275 to 9725 gives 15.125 and fails.
    EXPECT_LT(ChiSquared(Draw({1, 1}, n), {0.5, 0.5}, n), 15.1);  // 1 degree of freedom
    // The first sale-multiplier offer draws 2, 3, 4, 5 with chances 35, 40, 15, 5 of 95.
    EXPECT_LT(ChiSquared(Draw({35, 40, 15, 5}, n), {35 / 95.0, 40 / 95.0, 15 / 95.0, 5 / 95.0}, n),
              21.1);  // 3 degrees of freedom
    // Large weights do not overflow the sum.
    EXPECT_LT(ChiSquared(Draw({2000000000, 2000000000}, n), {0.5, 0.5}, n), 15.1);
}

TEST_F(ToolManagerTest, MultiplePicksAreDistinctAndZeroTheCallersWeights) {
    std::vector<int32_t> weights(20, 100);
    // The weights are changed in place: a picked row is set to zero, and as zero weights are not
    // drawn, no row can come up twice. A caller that needs its weights afterwards must pass a
    // copy.
    auto picks = ToolManager::GetIndexByWeight(8, weights);
    ASSERT_EQ(picks.size(), 8u);
    std::map<int, int> seen;
    for (int p : picks) {
        EXPECT_EQ(++seen[p], 1);
        EXPECT_EQ(weights[size_t(p)], 0);
    }
    // Twenty rows less eight picks leave twelve with their weight untouched.
    EXPECT_EQ(std::count(weights.begin(), weights.end(), 100), 12);

    std::vector<int32_t> few(3, 100);  // fewer rows than picks asked for
    EXPECT_EQ(ToolManager::GetIndexByWeight(8, few).size(), 3u);
    std::vector<int32_t> exhausted = {0, 7};  // more picks than positive weights: stops, no crash
    // The first pick takes index 1 and zeroes its 7. Nothing positive is left for the second, so
    // the result is shorter than asked for and holds no -1.
    EXPECT_EQ(ToolManager::GetIndexByWeight(2, exhausted), std::vector<int32_t>{1});
}

TEST_F(ToolManagerTest, SetAllChildActiveStateByIndexAndByName) {
    auto* parent = eng::GameObject::Create("Parent");
    const char* names[] = {"a", "b", "c", "d", "e"};
    for (const char* name : names) eng::GameObject::Create(name, parent->transform());
    // Reads each child's own flag in child order, which is the order the names were created in, so
    // index 2 and the name "c" mean the same child.
    auto shown = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 5; ++i)
            v.push_back(parent->transform()->GetChild(i)->gameObject()->activeSelf());
        return v;
    };
    struct Case {
        bool isActive;
        std::vector<bool> expected;
    };
    for (const Case& c : {Case{false, {false, false, true, false, false}},
                          Case{true, {true, true, false, true, true}}}) {
        // Listed children get the opposite of the flag and the others get the flag itself: with
        // false and index 2, only the third child is shown.
        ToolManager::SetAllChildActiveState(parent->transform(), c.isActive, std::vector<int>{2});
        EXPECT_EQ(shown(), c.expected) << "by index, isActive " << c.isActive;
        ToolManager::SetAllChildActiveState(parent->transform(), !c.isActive,
                                            std::vector<int>{0, 1, 3, 4});
        ToolManager::SetAllChildActiveState(parent->transform(), c.isActive,
                                            std::vector<std::string>{"c"});
        EXPECT_EQ(shown(), c.expected) << "by name, isActive " << c.isActive;
    }
    ToolManager::SetAllChildActiveState(nullptr, false, std::vector<int>{0});  // no parent: no-op
}

TEST_F(ToolManagerTest, UIPositionIsTheInterfacePointOverAWorldPoint) {
    EXPECT_EQ(ToolManager::GetUIPos({1, 2, 3}), eng::Vec3(1, 2, 3));  // no camera: unchanged
    auto* camObj = eng::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<eng::Camera>();
    camObj->transform()->SetPosition({0, 0, -10});
    // The point in front of the camera is at the screen's centre, 10 units deep.
    eng::Vec3 screen = ToolManager::GetUIPos({0, 0, 0});
    // Half of a screen of 720 by 1280; the depth is the distance from the camera at z -10 to the
    // point at z 0.
    EXPECT_NEAR(screen.x, 360, 1e-3);
    EXPECT_NEAR(screen.y, 640, 1e-3);
    EXPECT_NEAR(screen.z, 10, 1e-3);

    // With the interface root, the point of its "Root" rectangle's plane under that screen point.
    auto* ui = eng::GameObject::Create("UIRoot", nullptr, true);
    // GetUIPos is given no reference to this object and has to find it by itself, so the names and
    // the nesting matter.
    auto* root = eng::GameObject::Create("Root", ui->transform(), true);
    root->transform()->SetPosition({0, 0, 5});
    eng::Vec3 onPlane = ToolManager::GetUIPos({0, 0, 0});
    EXPECT_NEAR(onPlane.x, 360, 1e-3);
    EXPECT_NEAR(onPlane.y, 640, 1e-3);
    // The z is now that of the rectangle's plane, 5, and no longer the depth of 10 from the
    // camera.
    EXPECT_NEAR(onPlane.z, 5, 1e-3);
}

TEST_F(ToolManagerTest, RoutineSlotStopsTheOldRoutineWhenRestarted) {
    auto* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    IEnumeratorItem slot(host);
    slot.Start(host->Count());
    Run(0.1);
    // Kept as the base for the later counts, so the test does not depend on which frame first
    // resumes the routine.
    int afterFirst = host->ticks;
    EXPECT_GT(afterFirst, 0);
    slot.Start(host->Count());  // replaces, does not add a second counter
    engine.Tick(1.0 / 60.0);
    engine.Tick(1.0 / 60.0);
    // Two ticks add two. If the first routine were still running beside the second, they would add
    // four.
    EXPECT_EQ(host->ticks, afterFirst + 2);
    EXPECT_TRUE(slot.IsRunning());
    slot.Stop();
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(host->ticks, afterFirst + 2);
    EXPECT_FALSE(slot.IsRunning());
}

}  // namespace
