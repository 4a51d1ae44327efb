// Animator: parameters, the shipped eating loop (events, layers, pose), fast speeds, lifetime
// during events, and the controller format.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using eng::AnimationEvent;
using eng::Animator;
using eng::AnimatorController;

// Ticks a real engine at 60 frames a second and checks what an animator does to events, states and
// bone rotations. Recorder sits on the animator's object and logs the events it receives with
// their hand and frame number. The fixture builds a small bone tree and loads the Eater controller
// before each test. A test sets parameters, lets time pass with Seconds, then compares the log.
// The last two tests also parse controllers from JSON text.
struct Recorder : eng::Behaviour {
    struct Entry {
        std::string function;
        int hand;
        uint64_t frame;
    };
    std::vector<Entry> log;
    std::function<void(const AnimationEvent&)> then;
    void OnAnimationEvent(const AnimationEvent& e) override {
        log.push_back({e.function, e.intParameter, eng::Time::frameCount()});
        if (then) then(e);
    }
    int Count(const std::string& fn, int hand) const {
        int n = 0;
        for (auto& e : log) n += (e.function == fn && e.hand == hand);
        return n;
    }
};

eng::EngineConfig Config() {
    eng::EngineConfig c;
    c.contentDir = MUNCHORA_CONTENT_DIR;
    return c;
}

class EaterTest : public ::testing::Test {
  protected:
    eng::Engine engine{Config()};
    // The character's model as the scene builds it: the animator sits on "Model/Model".
    eng::GameObject* root = eng::GameObject::Create("Person");
    eng::GameObject* model = eng::GameObject::Create("Model", root->transform());
    eng::GameObject* animated = eng::GameObject::Create("Model", model->transform());
    eng::Transform* skeleton = eng::GameObject::Create("骨架", animated->transform())->transform();
    eng::Transform* upperL = Bone("UpperArm.L", skeleton);
    eng::Transform* lowerL = Bone("LowerArm.L", upperL);
    eng::Transform* upperR = Bone("UpperArm.R", skeleton);
    eng::Transform* lowerR = Bone("LowerArm.R", upperR);
    eng::Transform* mouth = Bone("Mouth", Bone("head", skeleton));
    Recorder* rec = animated->AddComponent<Recorder>();
    Animator* anim = animated->AddComponent<Animator>();

    void SetUp() override {
        mouth->SetLocalScale({1, 0.3f, 1});  // closed, as the model has it
        ASSERT_TRUE(anim->SetController("Animators/Eater"));
    }
    static eng::Transform* Bone(const char* name, eng::Transform* parent) {
        return eng::GameObject::Create(name, parent)->transform();
    }
    void Seconds(double s) {
        for (int i = 0, n = int(std::lround(s * 60)); i < n; ++i) engine.Tick(1.0 / 60.0);
    }
    void Speed(float s) {
        anim->SetFloat("WaitSpeed", s);
        anim->SetFloat("EatSpeed", s);
    }
    // The events of one hand repeat Start, Ready, Finish without gaps or doubles.
    void ExpectCycles(int hand) {
        static const char* const kOrder[] = {"OnStartEat", "OnReadyEat", "OnFinishEat"};
        int k = 0;
        for (auto& e : rec->log) {
            if (e.hand != hand) continue;
            ASSERT_EQ(e.function, kOrder[k % 3]) << "event " << k << " of hand " << hand;
            ++k;
        }
    }
};

TEST_F(EaterTest, ParametersKeepTheirKindsAndReportBadNamesOnce) {
    EXPECT_FALSE(anim->GetBool("IsPlay"));
    EXPECT_EQ(anim->GetFloat("WaitSpeed"), 1.0f);
    anim->SetBool("IsBoth", true);
    anim->SetFloat("EatSpeed", 2.5f);
    EXPECT_TRUE(anim->GetBool("IsBoth"));
    EXPECT_EQ(anim->GetFloat("EatSpeed"), 2.5f);

    eng::Log::Capture capture;
    anim->SetBool("IsPlya", true);
    anim->SetBool("IsPlya", true);
    anim->SetFloat("IsPlay", 1);  // a bool parameter
    EXPECT_EQ(capture.errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("'IsPlya' does not exist"));
    EXPECT_TRUE(capture.Contains("'IsPlay' is not a float parameter"));
    EXPECT_FALSE(anim->GetBool("IsPlay"));
}

TEST_F(EaterTest, BitesRaiseTheirEventsOnTimeAndInOrder) {
    anim->SetBool("IsPlay", true);
    // 96 frames: the last event comes at frame 90 and the next bite would start at 150, so exactly
    // one bite is in the log.
    Seconds(1.6);
    // A pause of 1 s, then the bite: start at once, mouth at 0.25 s, end at 0.5 s.
    ASSERT_EQ(rec->log.size(), 3u);
    EXPECT_EQ(rec->log[0].function, "OnStartEat");
    EXPECT_EQ(rec->log[0].frame, 60u);
    EXPECT_EQ(rec->log[1].function, "OnReadyEat");
    EXPECT_EQ(rec->log[1].frame, 75u);
    EXPECT_EQ(rec->log[2].function, "OnFinishEat");
    EXPECT_EQ(rec->log[2].frame, 90u);
    EXPECT_EQ(rec->log[0].hand, 1);
    EXPECT_TRUE(anim->IsInState(0, "Pause"));
}

TEST_F(EaterTest, EveryEventFiresOncePerPassAtHighSpeeds) {
    struct Case {
        float wait, eat;
    };
    // At speed 100 a pause takes 0.01 s and a bite 0.005 s, so a whole cycle fits into one frame
    // of 0.0167 s. The last case mixes a fast pause with a bite of 0.5 s.
    const Case cases[] = {{1, 1}, {10, 10}, {100, 100}, {100, 1}};
    const double seconds = 6;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "WaitSpeed " << k.wait << ", EatSpeed " << k.eat);
        rec->log.clear();
        anim->SetBool("IsPlay", false);
        // The speeds of the previous case still apply here. The slowest bite lasts 0.5 s, so one
        // second is enough, and the events it still raises are cleared next.
        Seconds(1);  // back to idle (a running bite finishes first)
        rec->log.clear();
        anim->SetFloat("WaitSpeed", k.wait);
        anim->SetFloat("EatSpeed", k.eat);
        anim->SetBool("IsPlay", true);
        Seconds(seconds);
        ExpectCycles(1);
        // The first bite starts after one pause, the others one cycle apart. At speeds 1 and 1 the
        // cycle is 1.5 s and floor((6 - 1) / 1.5) + 1 = 4 starts, at 1, 2.5, 4 and 5.5 s. At 100
        // and 100 it is 400. The tolerance of 1 covers a start or finish that falls on the edge of
        // the window.
        const double pause = 1 / k.wait, cycle = pause + 0.5 / k.eat;
        const int expected = int(std::floor((seconds - pause) / cycle)) + 1;
        EXPECT_NEAR(rec->Count("OnStartEat", 1), expected, 1);
        EXPECT_NEAR(rec->Count("OnFinishEat", 1), rec->Count("OnStartEat", 1), 1);
        EXPECT_EQ(rec->Count("OnStartEat", 2), 0);
    }
}

TEST_F(EaterTest, TheLoopReturnsToIdleWhenIsPlayTurnsFalse) {
    anim->SetBool("IsPlay", true);
    Seconds(0.5);
    anim->SetBool("IsPlay", false);  // in the pause: idle at once
    Seconds(0.1);
    EXPECT_TRUE(anim->IsInState(0, "Idle"));
    Seconds(3);
    EXPECT_TRUE(rec->log.empty());

    anim->SetBool("IsPlay", true);
    // 66 frames: the bite began at frame 60, so OnStartEat is already logged when IsPlay turns
    // false.
    Seconds(1.1);  // into the bite
    anim->SetBool("IsPlay", false);
    Seconds(3);
    // The started bite finishes, then no other begins.
    ASSERT_EQ(rec->log.size(), 3u);
    EXPECT_EQ(rec->log.back().function, "OnFinishEat");
    EXPECT_TRUE(anim->IsInState(0, "Idle"));
}

TEST_F(EaterTest, TheRightHandEatsOnlyWhileIsBoth) {
    // Taken before the first tick, while no clip has posed the arm; the later checks compare with
    // it exactly.
    const eng::Quat rest = upperR->localRotation();
    anim->SetBool("IsPlay", true);
    Speed(10);
    Seconds(1);
    EXPECT_FALSE(anim->IsLayerActive(1));
    EXPECT_EQ(rec->Count("OnStartEat", 2), 0);
    EXPECT_EQ(upperR->localRotation(), rest);  // a resting layer leaves its bones at rest

    anim->SetBool("IsBoth", true);
    Seconds(1);
    EXPECT_TRUE(anim->IsLayerActive(1));
    // At speed 10 a cycle takes 0.1 + 0.05 = 0.15 s, which gives about 7 starts in a second; 5
    // leaves room for the layer to get going.
    EXPECT_GE(rec->Count("OnStartEat", 2), 5);
    EXPECT_NE(upperR->localRotation(), rest);
    ExpectCycles(2);

    anim->SetBool("IsBoth", false);
    Seconds(0.1);
    int rightBites = rec->Count("OnStartEat", 2);
    int leftBites = rec->Count("OnStartEat", 1);
    Seconds(1);
    EXPECT_EQ(rec->Count("OnStartEat", 2), rightBites);
    EXPECT_GT(rec->Count("OnStartEat", 1), leftBites);
    EXPECT_EQ(upperR->localRotation(), rest);
}

TEST_F(EaterTest, CurvesPoseTheArmAndSpeedZeroHolds) {
    anim->SetBool("IsPlay", true);
    Seconds(1.25);  // the food is at the mouth
    // Compare where the bones point, not Euler triples (which are not unique).
    auto points = [](eng::Transform* bone, eng::Vec3 euler) {
        eng::Vec3 down{0, -1, 0};
        return eng::Vec3::Distance(bone->localRotation() * down, eng::Quat::Euler(euler) * down);
    };
    EXPECT_LT(points(upperL, {64, -58, 0}), 0.01f);
    EXPECT_LT(points(lowerL, {70, 0, 0}), 0.01f);
    // The mouth is open for the food, and closed again once the bite is over.
    EXPECT_GT(mouth->localScale().y, 1.0f);
    Seconds(0.25);
    EXPECT_NEAR(mouth->localScale().y, 0.3f, 1e-4f);

    anim->SetFloat("WaitSpeed", 0);
    Seconds(0.75);  // the pause holds still
    size_t n = rec->log.size();
    double t = anim->NormalizedTime(0);
    Seconds(5);
    EXPECT_TRUE(anim->IsInState(0, "Pause"));
    EXPECT_EQ(anim->NormalizedTime(0), t);
    EXPECT_EQ(rec->log.size(), n);
}

TEST_F(EaterTest, DestroyingTheAnimatorFromAnEventIsSafe) {
    struct Case {
        const char* name;
        bool flushNow;  // also release it inside the callback, not at the end of the frame
    };
    for (const Case k : {Case{"deferred", false}, Case{"released at once", true}}) {
        SCOPED_TRACE(k.name);
        auto* obj = eng::GameObject::Create("Eater");
        eng::Transform* arm = eng::GameObject::Create("骨架", obj->transform())->transform();
        Bone("UpperArm.L", arm);
        auto* r = obj->AddComponent<Recorder>();
        auto* a = obj->AddComponent<Animator>();
        auto* after = obj->AddComponent<Recorder>();  // a later receiver must not see the event
        ASSERT_TRUE(a->SetController("Animators/Eater"));
        a->SetBool("IsPlay", true);
        a->SetFloat("WaitSpeed", 100);
        // At this speed all three events of a bite lie within 0.005 s, so OnFinishEat can be due
        // in the same frame in which OnReadyEat destroys the object.
        a->SetFloat("EatSpeed", 100);  // several bites per frame
        int seen = 0, seenAfter = 0;
        after->then = [&](const AnimationEvent&) { ++seenAfter; };
        eng::Engine* e = &engine;
        r->then = [&, obj, e](const AnimationEvent& ev) {
            ++seen;
            if (ev.function != "OnReadyEat") return;
            // Destroy only requests the end of the object. With flushNow it is released while the
            // animator is still delivering the event, so the animator must notice its own death
            // before it goes on.
            eng::GameObject::Destroy(obj);
            if (k.flushNow) e->FlushDestroyed();
        };
        Seconds(0.5);
        EXPECT_EQ(seen, 2);       // OnStartEat, then OnReadyEat, then nothing
        EXPECT_EQ(seenAfter, 1);  // OnStartEat only
        EXPECT_EQ(engine.animation().animatorCount(), 1u);  // the fixture's animator only
    }
}

TEST(AnimatorLoops, LoopingClipsRaiseEventsOncePerLoopAndTriggersAreConsumed) {
    eng::Engine engine{Config()};
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": {"Go": "trigger", "Level": {"int": 0}},
      "clips": {
        "Spin": {"length": 0.1, "loop": true, "events": [
          {"time": 0, "function": "Top"}, {"time": 0.05, "function": "Half"}]},
        "Hop": {"length": 0.2, "events": [{"time": 0.2, "function": "Land"}]}
      },
      "layers": [{"default": "Spin",
        "states": {"Spin": {"clip": "Spin"}, "Hop": {"clip": "Hop"}},
        "transitions": [
          {"from": "Spin", "to": "Hop", "exit": 1, "when": ["Go", "Level > 1"]},
          {"from": "Hop", "to": "Spin", "exit": 1}
        ]}]
    })"),
                                          error);
    ASSERT_TRUE(c) << error;
    auto* go = eng::GameObject::Create("Top");
    auto* rec = go->AddComponent<Recorder>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(c);
    anim->speed = 10;  // 1.67 loops per frame
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    // 10 s of clip time: 100 loops; "Top" also fires on entry.
    EXPECT_EQ(rec->Count("Half", 0), 100);
    EXPECT_EQ(rec->Count("Top", 0), 101);

    anim->SetTrigger("Go");  // not enough: Level must exceed 1 as well
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(anim->IsInState(0, "Spin"));
    anim->SetInteger("Level", 2);
    // Each frame advances the clips by 0.167 s, so three cover the rest of the loop, the 0.2 s hop
    // and the way back. Land sits at the very end of its clip and must still fire before the exit.
    for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(rec->Count("Land", 0), 1);  // hop at the loop's end, land, spin again
    EXPECT_TRUE(anim->IsInState(0, "Spin"));
    // About 16 more loops with Level still at 2: a trigger that stayed set would cause another
    // hop.
    for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(rec->Count("Land", 0), 1);  // the trigger was used up
}

// Most frames only move a playhead; the frames on which something is due must still be the ones
// the timeline gives: an event, an exit point that holds, and a parameter set in the middle of a
// state (here after the exit point it enables has passed).
TEST(AnimatorTimeline, EventsExitsAndParameterChangesLandOnTheirFrames) {
    eng::Engine engine{Config()};
    std::string error;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": {"Go": false},
      "clips": {
        "Walk": {"length": 1, "events": [{"time": 0.4, "function": "Mid"}]},
        "Stop": {"length": 1}
      },
      "layers": [{"default": "Walk",
        "states": {"Walk": {"clip": "Walk"}, "Stop": {"clip": "Stop"}},
        "transitions": [
          {"from": "Walk", "to": "Stop", "exit": 0.5, "when": ["Go"]},
          {"from": "Walk", "to": "Stop", "exit": 0.9}
        ]}]
    })"),
                                          error);
    ASSERT_TRUE(c) << error;
    struct Case {
        int goAtFrame;  // 0: never
        uint64_t stopFrame;
    };
    // Frame k ends 0.0167 k into Walk: the exit at 0.5 falls in frame 30, the one at 0.9 in 54.
    for (const Case k : {Case{0, 54}, Case{10, 30}, Case{40, 40}}) {
        SCOPED_TRACE(k.goAtFrame);
        auto* go = eng::GameObject::Create("Walker");
        auto* rec = go->AddComponent<Recorder>();
        auto* anim = go->AddComponent<Animator>();
        anim->SetController(c);
        const uint64_t first = engine.time().frameCount() + 1;
        uint64_t stopped = 0;
        for (int i = 1; i <= 70 && !stopped; ++i) {
            if (i == k.goAtFrame) anim->SetBool("Go", true);
            engine.Tick(1.0 / 60);
            if (anim->IsInState(0, "Stop")) stopped = engine.time().frameCount() - first + 1;
        }
        EXPECT_EQ(stopped, k.stopFrame);
        ASSERT_EQ(rec->log.size(), 1u);
        EXPECT_EQ(rec->log[0].frame - first + 1, 24u);  // "Mid" at 0.4
        eng::GameObject::Destroy(go);
    }
}

TEST(AnimatorControllerFormat, MistakesAreReportedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Every text is valid JSON, so parse succeeds and the mistake is left for FromJson, which must
    // return a false value and name the place in error. Only a part of the message is compared.
    const Case cases[] = {
        {R"([])", "file"},
        {R"({"layers": []})", "clips"},
        {R"({"clips": {"A": {"loop": true}}, "layers": [{}]})", "clips.A: missing \"length\""},
        {R"({"clips": {"A": {"length": 1, "curves": {"x": {"spin": [[0, [0, 0, 0]]]}}}},
             "layers": []})",
         "clips.A.curves.x.spin"},
        {R"({"clips": {"A": {"length": 1, "events": [{"time": 2, "function": "F"}]}},
             "layers": []})",
         "clips.A.events[0].time"},
        {R"({"clips": {"A": {"length": 1}}, "layers": [{"default": "B",
             "states": {"A": {"clip": "A"}}}]})",
         "layers[0].default: unknown state 'B'"},
        {R"({"clips": {"A": {"length": 1}}, "layers": [{"default": "A",
             "states": {"A": {"clip": "A"}},
             "transitions": [{"from": "A", "to": "A", "when": ["Nope"]}]}]})",
         "unknown parameter 'Nope'"},
        {R"({"parameters": {"F": 1.0}, "clips": {"A": {"length": 1}}, "layers": [{"default": "A",
             "states": {"A": {"clip": "A"}}, "while": "F"}]})",
         "layers[0].while"},
        {R"({"parameters": {"Level": {"int": 1e20}}, "clips": {}, "layers": []})",
         "parameters.Level.int"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(k.json), error));
        EXPECT_NE(error.find(k.where), std::string::npos) << error;
    }

    eng::Engine engine{Config()};
    eng::Log::Capture capture;
    EXPECT_FALSE(engine.animation().LoadController("Animators/Missing"));
    EXPECT_FALSE(engine.animation().LoadController("Animators/../../settings"));
    EXPECT_TRUE(capture.Contains("content/animators/Missing.json: cannot be read"));
    EXPECT_TRUE(capture.Contains("bad controller name"));
    // Each controller is read once and shared.
    EXPECT_EQ(engine.animation().LoadController("Animators/Eater"),
              engine.animation().LoadController("Animators/Eater"));
}

}  // namespace
