// Routines: game-time and real-time waits, frame waits, nesting, owners going away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"

namespace {

// Coroutines on a Behaviour wait in different ways and then record that they resumed, either in a
// counter or in the shared `order` list. The fixture owns an engine and one host, and each test
// starts routines through their owner, advances time in fixed ticks of 1/60 second and compares
// the records. Routines move on only as the engine ticks, so the checks between runs pin down the
// frame on which each wait ends.
struct Host : eng::Behaviour {
    int game = 0, real = 0, frames = 0, nested = 0;
    eng::Routine GameWait() {
        co_await eng::WaitForSeconds(1);
        ++game;
    }
    eng::Routine RealWait() {
        co_await eng::WaitForSecondsRealtime(1);
        ++real;
    }
    eng::Routine FrameWait() {
        co_await eng::NextFrame{};
        ++frames;
        co_await eng::NextFrame{};
        ++frames;
    }
    eng::Routine Inner() {
        co_await eng::WaitForSeconds(0.5);
        ++nested;
    }
    eng::Routine Outer() {
        co_await Inner();
        ++nested;
        co_await Inner();
        ++nested;
    }
    // Routines that all resume on the frame that ends the first second, each waiting its own way.
    std::vector<std::string> order;
    eng::Routine Game(std::string name) {
        co_await eng::WaitForSeconds(1);
        order.push_back(name);
    }
    eng::Routine Real(std::string name) {
        co_await eng::WaitForSecondsRealtime(1);
        order.push_back(name);
    }
    eng::Routine Halves(std::string name) {
        co_await eng::WaitForSeconds(0.5);
        co_await eng::WaitForSeconds(0.5);
        // An empty name records nothing, which lets Nested use this routine purely as a wait.
        if (!name.empty()) order.push_back(name);
    }
    eng::Routine Nested(std::string name) {
        co_await Halves("");
        order.push_back(name);
    }
    eng::Routine Until(std::string name) {
        // Sixty additions of 1/60 can land just below 1, and without the tolerance this wait could
        // end a tick late.
        co_await eng::WaitUntil([] { return eng::Time::time() + 1e-9 >= 1; });
        order.push_back(name);
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Must stay declared before `host`: members initialise in declaration order, and the host is
    // created inside a running engine.
    eng::Engine engine{eng::EngineConfig{}};
    Host* host = eng::GameObject::Create("Host")->AddComponent<Host>();
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest tick, so 0.95 seconds gives 57 ticks and a product just
        // under a whole number loses none.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Tick(1.0 / 60.0);
    }
};

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroWhileRealTimeAdvances) {
    host->StartCoroutine(host->GameWait());
    host->StartCoroutine(host->RealWait());
    engine.time().SetTimeScale(0);
    Run(2);
    EXPECT_EQ(host->game, 0);
    EXPECT_EQ(host->real, 1);
    engine.time().SetTimeScale(1);
    // The two frozen seconds added nothing to the game-time wait, so 57 ticks leave it short of
    // its second and six more complete it.
    Run(0.95);
    EXPECT_EQ(host->game, 0);
    Run(0.1);
    EXPECT_EQ(host->game, 1);
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
    host->StartCoroutine(host->FrameWait());
    EXPECT_EQ(host->frames, 0);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(host->frames, 1);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(host->frames, 2);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    host->StartCoroutine(host->Outer());
    // After 36 ticks the first Inner has ended and Outer has counted once itself, making 2; the
    // second Inner is due near 1.0.
    Run(0.6);
    EXPECT_EQ(host->nested, 2);
    Run(0.5);
    EXPECT_EQ(host->nested, 4);
}

TEST_F(RoutineTest, RoutineOfDestroyedOrInactiveOwnerNeverResumes) {
    Host* other = eng::GameObject::Create("Other")->AddComponent<Host>();
    host->StartCoroutine(host->GameWait());
    other->StartCoroutine(other->GameWait());
    eng::GameObject::Destroy(host->gameObject());
    other->gameObject()->SetActive(false);
    Run(2);
    EXPECT_EQ(engine.routines().count(), 0u);
    // Reactivating the owner does not revive the routine: deactivation ended it rather than
    // pausing it.
    other->gameObject()->SetActive(true);
    Run(2);
    EXPECT_EQ(other->game, 0);
}

TEST_F(RoutineTest, RoutinesDueOnTheSameFrameResumeInTheOrderTheyStarted) {
    host->StartCoroutine(host->Halves("halves"));
    host->StartCoroutine(host->Real("real"));
    host->StartCoroutine(host->Until("until"));
    host->StartCoroutine(host->Nested("nested"));
    host->StartCoroutine(host->Game("game"));
    // Stops one tick short of the second, so all five routines must resume within the single tick
    // that follows.
    Run(59.0 / 60);
    EXPECT_TRUE(host->order.empty());
    engine.Tick(1.0 / 60);
    const std::vector<std::string> expected = {"halves", "real", "until", "nested", "game"};
    EXPECT_EQ(host->order, expected);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    auto h1 = host->StartCoroutine(host->GameWait());
    host->StartCoroutine(host->GameWait());
    host->StopCoroutine(h1);
    Run(1.1);
    EXPECT_EQ(host->game, 1);
}

}  // namespace
