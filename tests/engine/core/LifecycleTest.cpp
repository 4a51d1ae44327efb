// Life-cycle order of behaviours, deferred destruction and activation changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace {

using Log = std::vector<std::string>;

struct Probe : eng::Behaviour {
    Log* log = nullptr;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDisable, onDestroy;  // run after the hook is logged
    void Put(const char* hook) { log->push_back(name() + "." + hook); }
    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void Update() override {
        Put("Update");
        if (auto f = onUpdate) f(*this);  // a copy: the hook may clear itself
    }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override {
        Put("OnDisable");
        if (auto f = onDisable) f(*this);
    }
    void OnDestroy() override {
        Put("OnDestroy");
        if (auto f = onDestroy) f(*this);
    }
};

// AddComponent runs Awake before the log pointer can be set, so build probes inactive.
Probe* Spawn(const std::string& name, Log& log, eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent);
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->log = &log;
    go->SetActive(true);
    return p;
}

class LifecycleTest : public ::testing::Test {
  protected:
    Log log;  // declared first: the engine's teardown still writes to it
    eng::Engine engine{eng::EngineConfig{}};
    void Frame() { engine.Tick(1.0 / 60.0); }
};

TEST_F(LifecycleTest, FirstFramesRunHooksInOrder) {
    Spawn("A", log);
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

// A behaviour that declares it never updates (a renderer) keeps every other hook.
struct Quiet : Probe {
    Quiet() { SetReceivesUpdates(false); }
};

TEST_F(LifecycleTest, ABehaviourWithoutUpdatesIsPassedByTheUpdateWalksOnly) {
    auto* go = eng::GameObject::Create("Q");
    go->SetActive(false);
    go->AddComponent<Quiet>()->log = &log;
    go->SetActive(true);
    Frame();
    Frame();
    go->SetActive(false);
    EXPECT_EQ(log, (Log{"Q.Awake", "Q.OnEnable", "Q.Start", "Q.OnDisable"}));
}

// Behaviours that override only one of the per-frame hooks, or neither, mixed with full ones:
// each keeps its own hooks frame after frame, in creation order, and the others cost nothing.
struct OnlyUpdate : eng::Behaviour {
    Log* log = nullptr;
    void Update() override { log->push_back(name() + ".Update"); }
};
struct OnlyLate : eng::Behaviour {
    Log* log = nullptr;
    void LateUpdate() override { log->push_back(name() + ".LateUpdate"); }
};
struct Neither : eng::Behaviour {};

TEST_F(LifecycleTest, BehavioursKeepTheFrameHooksTheyOverrideInCreationOrder) {
    auto make = [](const char* name) {
        auto* go = eng::GameObject::Create(name);
        go->SetActive(false);
        return go;
    };
    auto* u = make("U");
    u->AddComponent<OnlyUpdate>()->log = &log;
    auto* n = make("N");
    n->AddComponent<Neither>();
    auto* l = make("L");
    l->AddComponent<OnlyLate>()->log = &log;
    for (auto* go : {u, n, l}) go->SetActive(true);
    Spawn("P", log);
    Frame();  // starts
    log.clear();
    Frame();
    Frame();
    const Log frame{"U.Update", "P.Update", "L.LateUpdate", "P.LateUpdate"};
    Log two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, two);

    // Objects come and go, and a disabled behaviour returns to its place.
    log.clear();
    eng::GameObject::Destroy(n);
    u->GetComponent<OnlyUpdate>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(log, (Log{"P.Update", "L.LateUpdate", "P.LateUpdate"}));
    log.clear();
    u->GetComponent<OnlyUpdate>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(log, frame);
}

// Activity is asked many times a frame and kept between changes: every change of a flag or a
// parent anywhere above shows at once, whether or not it was asked before.
TEST_F(LifecycleTest, ActivityFollowsEveryFlagAndParentChange) {
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B", a->transform());
    auto* c = eng::GameObject::Create("C");
    c->SetActive(false);
    EXPECT_TRUE(b->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    b->transform()->SetParent(c->transform());
    EXPECT_FALSE(b->activeInHierarchy());
    auto* d = eng::GameObject::Create("D", b->transform());
    EXPECT_FALSE(d->activeInHierarchy());
    c->SetActive(true);
    EXPECT_TRUE(d->activeInHierarchy());
    b->SetActive(false);
    EXPECT_FALSE(d->activeInHierarchy());
    b->transform()->SetParent(nullptr);
    d->transform()->SetParent(a->transform());
    EXPECT_TRUE(d->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Probe* a = Spawn("A", log);
    Frame();
    log.clear();
    a->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        Spawn("B", log);
    };
    Frame();
    EXPECT_EQ(log, (Log{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
    Probe* a = Spawn("A", log);
    Probe* b = Spawn("B", log);
    eng::Ref<Probe> bRef = b;
    Frame();
    log.clear();
    a->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        eng::GameObject::Destroy(b->gameObject());
        EXPECT_TRUE(bRef);  // still there until the end of the frame
    };
    Frame();
    // B is skipped once destruction was requested; its hooks run at the end of the frame.
    EXPECT_EQ(log, (Log{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(bRef.IsStale());
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstAndReleasesSubtree) {
    Probe* parent = Spawn("P", log);
    Probe* child = Spawn("C", log, parent->transform());
    eng::Ref<Probe> childRef = child;
    Frame();
    log.clear();
    eng::GameObject::Destroy(parent->gameObject());
    engine.FlushDestroyed();
    EXPECT_EQ(log, (Log{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.activeScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DeactivationSkipsUpdateAndReactivationDoesNotAwakeAgain) {
    Probe* parent = Spawn("P", log);
    Spawn("C", log, parent->transform());
    Frame();
    log.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(log, (Log{"C.OnDisable", "P.OnDisable"}));
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(log, (Log{"P.OnEnable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* go = eng::GameObject::Create("X");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->log = &log;
    Frame();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}));
}

TEST_F(LifecycleTest, EngineTeardownDestroysEverything) {
    Log outer;
    {
        eng::Engine inner{eng::EngineConfig{}};
        Spawn("T", outer);
        eng::GameObject::DontDestroyOnLoad(Spawn("K", outer)->gameObject());
        inner.Tick(1.0 / 60);
        outer.clear();
    }
    EXPECT_EQ(outer, (Log{"T.OnDisable", "T.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
}

// Hooks of a dying object may give it new children or components, or hang new objects under an
// object whose hooks already ran. Those go with it: their hooks run (no behaviour is released
// while the engine still lists it) and nothing of them is left for later frames.
TEST_F(LifecycleTest, ObjectsAddedByDestroyHooksGoWithTheDyingObject) {
    struct Case {
        const char* name;
        std::function<void()> act;  // sets up the hooks and destroys
        Log expected;               // the log from the destruction on
    };
    const std::vector<Case> cases = {
        {"child created in OnDestroy",
         [&] {
             Probe* p = Spawn("P", log);
             p->onDestroy = [&](Probe& self) { Spawn("K", log, self.transform()); };
             Frame();
             log.clear();
             eng::GameObject::Destroy(p->gameObject());
             engine.FlushDestroyed();
         },
         {"P.OnDisable", "P.OnDestroy", "K.Awake", "K.OnEnable", "K.OnDisable", "K.OnDestroy"}},
        {"component added in OnDisable",
         [&] {
             Probe* p = Spawn("P", log);
             p->onDisable = [&](Probe& self) {
                 self.onDisable = nullptr;
                 self.gameObject()->AddComponent<Probe>()->log = &log;
             };
             Frame();
             log.clear();
             eng::GameObject::Destroy(p->gameObject());
             engine.FlushDestroyed();
         },
         // The new probe is attached to an object whose destruction was requested: it never
         // wakes, so it has no hooks to run.
         {"P.OnDisable", "P.OnDestroy"}},
        {"child hung under a root already taken down by a scene switch",
         [&] {
             Probe* x = Spawn("X", log);
             Probe* y = Spawn("Y", log);  // roots go last first: Y, then X
             eng::Ref<Probe> yRef = y;
             x->onDestroy = [&, yRef](Probe&) {
                 if (Probe* target = yRef.get()) Spawn("K", log, target->transform());
             };
             Frame();
             log.clear();
             engine.ReplaceActiveScene("Next");
         },
         {"Y.OnDisable", "Y.OnDestroy", "X.OnDisable", "X.OnDestroy", "K.Awake", "K.OnEnable",
          "K.OnDisable", "K.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected);
        log.clear();
        Frame();  // nothing of the destroyed objects is visited (clean under AddressSanitizer)
        Frame();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(engine.activeScene().rootCount(), 0);
    }
}

// Counts OnEnable against OnDisable: a behaviour is enabled (one OnEnable without its OnDisable)
// exactly while it is active and enabled, and the two never run out of turn.
struct Pairing : eng::Behaviour {
    int open = 0;  // OnEnable calls not yet matched by OnDisable
    bool outOfTurn = false;
    std::function<void()> onEnable, onDisable;  // run after the count
    void OnEnable() override {
        outOfTurn |= open != 0;
        ++open;
        if (auto f = std::exchange(onEnable, nullptr)) f();
    }
    void OnDisable() override {
        outOfTurn |= open != 1;
        --open;
        if (auto f = std::exchange(onDisable, nullptr)) f();
    }
};

// A hook that moves, deactivates or reactivates objects while an activation or deactivation walk
// is on its way through them: every behaviour still ends with one OnEnable exactly when it is
// active and enabled. P has children A and B (B has a child C); A's hook acts, before the walk
// reaches B. Q is an active root, Z an inactive one.
TEST_F(LifecycleTest, StructureChangedDuringAnActivationWalkLeavesNoBehaviourHalfEnabled) {
    struct Objects {
        eng::GameObject *p, *a, *b, *c, *q, *z;
    };
    struct Case {
        const char* name;
        bool activate;  // the walk: P activated (else deactivated)
        std::function<void(Objects&)> act;
    };
    auto parentTo = [](eng::GameObject* go, eng::GameObject* parent) {
        go->transform()->SetParent(parent ? parent->transform() : nullptr);
    };
    const std::vector<Case> cases = {
        {"activating: B moved to a root", true, [&](Objects& o) { parentTo(o.b, nullptr); }},
        {"activating: B moved under an active object", true,
         [&](Objects& o) { parentTo(o.b, o.q); }},
        {"activating: B moved under A, already visited", true,
         [&](Objects& o) { parentTo(o.b, o.a); }},
        {"activating: B moved under an inactive object", true,
         [&](Objects& o) { parentTo(o.b, o.z); }},
        {"activating: B switched off and on", true,
         [&](Objects& o) {
             o.b->SetActive(false);
             o.b->SetActive(true);
         }},
        {"activating: P switched off", true, [&](Objects& o) { o.p->SetActive(false); }},
        {"deactivating: B moved under an inactive object", false,
         [&](Objects& o) { parentTo(o.b, o.z); }},
        {"deactivating: B switched off", false, [&](Objects& o) { o.b->SetActive(false); }},
        {"deactivating: B moved to a root", false, [&](Objects& o) { parentTo(o.b, nullptr); }},
        {"deactivating: P switched on again", false, [&](Objects& o) { o.p->SetActive(true); }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        auto* holder = eng::GameObject::Create("Holder");
        Objects o{};
        o.q = eng::GameObject::Create("Q", holder->transform());
        o.z = eng::GameObject::Create("Z", holder->transform());
        o.z->SetActive(false);
        o.p = eng::GameObject::Create("P", holder->transform());
        o.p->SetActive(false);
        o.a = eng::GameObject::Create("A", o.p->transform());
        o.b = eng::GameObject::Create("B", o.p->transform());
        o.c = eng::GameObject::Create("C", o.b->transform());
        std::vector<eng::Ref<Pairing>> all;
        for (auto* go : {o.p, o.a, o.b, o.c, o.q, o.z})
            all.emplace_back(go->AddComponent<Pairing>());
        if (!cs.activate) o.p->SetActive(true);
        auto hook = [&] { cs.act(o); };
        Pairing* a = o.a->GetComponent<Pairing>();
        if (cs.activate) {
            a->onEnable = hook;
        } else {
            a->onDisable = hook;
        }
        o.p->SetActive(cs.activate);
        for (auto& r : all) {
            Pairing* b = r.get();
            ASSERT_TRUE(b);
            SCOPED_TRACE(b->gameObject()->name());
            EXPECT_FALSE(b->outOfTurn);
            EXPECT_EQ(b->open, b->isActiveAndEnabled() ? 1 : 0);
        }
        eng::GameObject::Destroy(holder);
        eng::GameObject::Destroy(o.b);  // it may have left the holder
        engine.FlushDestroyed();
    }
}

// An object hung under a dying one after the request is not dying itself: it is switched on with
// its new parent and goes with it at the end of the frame, its hooks paired.
TEST_F(LifecycleTest, ObjectMovedUnderADyingParentIsEnabledWithIt) {
    auto* p = eng::GameObject::Create("P");
    p->SetActive(false);
    p->AddComponent<Probe>()->log = &log;  // dying: never wakes
    auto* z = eng::GameObject::Create("Z");
    z->SetActive(false);
    Probe* k = Spawn("K", log, z->transform());
    eng::GameObject::Destroy(p);
    k->transform()->SetParent(p->transform());
    p->SetActive(true);
    EXPECT_EQ(log, (Log{"K.Awake", "K.OnEnable"}));
    engine.FlushDestroyed();
    EXPECT_EQ(log, (Log{"K.Awake", "K.OnEnable", "K.OnDisable", "K.OnDestroy"}));
}

TEST_F(LifecycleTest, TeardownAlsoDestroysObjectsMadeByTeardownHooks) {
    Log outer;
    {
        eng::Engine inner{eng::EngineConfig{}};
        Probe* keeper = Spawn("K", outer);
        eng::GameObject::DontDestroyOnLoad(keeper->gameObject());
        keeper->onDestroy = [&](Probe&) { Spawn("Late", outer); };
        inner.Tick(1.0 / 60);
        outer.clear();
    }
    EXPECT_EQ(outer, (Log{"K.OnDisable", "K.OnDestroy", "Late.Awake", "Late.OnEnable",
                          "Late.OnDisable", "Late.OnDestroy"}));
}

}  // namespace

namespace {

struct Thrower : eng::Behaviour {
    bool throwInUpdate = false;
    int updates = 0;
    void Awake() override { throw std::runtime_error("bad data"); }
    void Update() override {
        ++updates;
        if (throwInUpdate) throw std::runtime_error("boom");
    }
};

struct Counter : eng::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(LifecycleErrors, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    eng::Log::Capture capture;
    eng::Engine engine{eng::EngineConfig{}};
    auto* thrower = eng::GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* counter = eng::GameObject::Create("Good")->AddComponent<Counter>();
    EXPECT_TRUE(capture.Contains("Awake of Thrower on 'Bad' failed: bad data"));
    thrower->throwInUpdate = true;
    engine.Tick(1.0 / 60);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(counter->updates, 2);  // later behaviours still update
    EXPECT_TRUE(capture.Contains("Update of Thrower on 'Bad' failed: boom"));
}

}  // namespace
