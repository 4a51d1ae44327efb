// Structural churn from every place game code runs: hooks, updates, routines, tween callbacks,
// button clicks and destroy hooks create, destroy, move, activate and tween objects at random.
// Seeded, so a failure replays; its worth is in the sanitizer build, where any pointer that
// outlives its object fails the run, and in the enable/disable pairing checked between frames.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// Points at the generator local to one seed's run. Each random choice draws from it in turn, so
// adding, removing or reordering a single R call changes everything that follows for that seed.
std::mt19937* g_rng;
// Gives 0 to n - 1, so R(2) is a coin flip and R(10) == 0 holds about one time in ten. n must be
// positive, since zero would divide by zero.
int R(int n) {
    return int((*g_rng)() % unsigned(n));
}

std::vector<eng::Ref<eng::GameObject>>* g_objs;

// Makes up to five draws and skips references whose object is gone, so it can return null even
// while live objects remain. An object whose destruction is requested but not yet carried out can
// still be returned.
eng::GameObject* Pick() {
    auto& v = *g_objs;
    for (int tries = 0; tries < 5 && !v.empty(); ++tries) {
        auto& r = v[size_t(R(int(v.size())))];
        if (r) return r.get();
    }
    return nullptr;
}

void RandomAction(int depth);

struct Chaos : eng::Behaviour {
    int open = 0;  // OnEnable calls not yet matched by OnDisable
    bool outOfTurn = false;
    void Awake() override {
        if (R(10) == 0) RandomAction(1);
    }
    void OnEnable() override {
        // Tested before the count moves, and never reset. Two enables followed by one disable
        // would leave open at 1, which looks right, but the flag still records the fault.
        outOfTurn |= open != 0;
        ++open;
        // Comes after the count because the action may switch this very object off, which runs
        // OnDisable while OnEnable is still on the stack.
        if (R(8) == 0) RandomAction(1);
    }
    void Start() override {
        if (R(6) == 0) RandomAction(1);
    }
    void Update() override {
        if (R(4) == 0) RandomAction(1);
        if (R(10) == 0) StartCoroutine(Rt());
    }
    void LateUpdate() override {
        if (R(8) == 0) RandomAction(1);
    }
    void OnDisable() override {
        outOfTurn |= open != 1;
        --open;
        if (R(6) == 0) RandomAction(2);
    }
    void OnDestroy() override {
        if (R(4) == 0) RandomAction(2);
    }
    eng::Routine Rt() {
        // Waits 0 to 0.2 s, so the owner may be disabled or destroyed while the routine is
        // suspended.
        co_await eng::WaitForSeconds(0.05 * R(5));
        RandomAction(1);
        co_await eng::NextFrame();
        if (R(2)) RandomAction(1);
    }
};

void RandomAction(int depth) {
    // Limits chains of callbacks: an action at depth 0 can lead to others at 1, 2 and 3, and the
    // one at 4 does nothing. Hooks pass a fixed 1 or 2, so recursion through them is held back
    // only by their odds.
    if (depth > 3) return;
    switch (R(13)) {
        case 0:
        case 1: {
            eng::GameObject* parent = R(2) ? Pick() : nullptr;
            auto* go =
                eng::GameObject::Create("o", parent ? parent->transform() : nullptr, R(3) == 0);
            // Awake and OnEnable may run inside this call and act at random. The new object joins
            // g_objs only at the end of the case, so those actions cannot pick it.
            if (R(2)) go->AddComponent<Chaos>();
            if (go->rectTransform())
                go->rectTransform()->SetSizeDelta({float(R(600)), float(R(600))});
            if (R(4) == 0 && go->rectTransform()) go->AddComponent<eng::Image>();
            if (R(5) == 0 && go->rectTransform())
                go->AddComponent<eng::Button>()->onClick.AddListener(go, [] { RandomAction(2); });
            if (R(6) == 0) go->AddComponent<eng::Canvas>();
            if (R(6) == 0) go->AddComponent<eng::GraphicRaycaster>();
            g_objs->push_back(go);
            break;
        }
        case 2:
            eng::GameObject::Destroy(Pick());
            break;
        case 3:
            if (auto* g = Pick()) g->SetActive(!g->activeSelf());
            break;
        case 4:
            if (auto* g = Pick()) {
                // Nothing keeps p from being g itself or one of its descendants, so impossible
                // parents are requested too.
                auto* p = R(3) ? Pick() : nullptr;
                g->transform()->SetParent(p ? p->transform() : nullptr, R(2));
            }
            break;
        case 5:
            if (auto* g = Pick()) {
                auto t = eng::tween::LocalMove(g->transform(), {1, 2, 3}, 0.1f * R(4));
                // Depth is captured by value because the callback can run after this call has
                // returned.
                if (R(2)) t.OnComplete([d = depth] { RandomAction(d + 1); });
                if (R(3) == 0) t.SetLoops(R(4) - 1, eng::LoopType::Yoyo);
            }
            break;
        case 6:
            if (auto* g = Pick()) {
                // The sequence is tied to g only half the time, and h below may be another object,
                // so its targets can die at different times.
                auto s = eng::tween::NewSequence(R(2) ? g : nullptr);
                s.Append(eng::tween::Scale(g->transform(), 2.0f, 0.1f));
                if (auto* h = Pick())
                    s.Insert(0.05f, eng::tween::LocalMoveX(h->transform(), 3, 0.2f));
                s.AppendCallback([d = depth] { RandomAction(d + 1); });
                if (R(3) == 0) s.SetLoops(2);
            }
            break;
        case 7:
            if (auto* g = Pick()) eng::tween::Kill(g->transform(), R(2));
            break;
        case 8:
            if (auto* g = Pick()) {
                if (auto* c = g->GetComponent<Chaos>()) eng::GameObject::Destroy(c);
            }
            break;
        case 9:
            if (auto* g = Pick()) g->transform()->SetSiblingIndex(R(3));
            break;
        case 10:
            if (auto* g = Pick()) eng::GameObject::DontDestroyOnLoad(g);
            break;
        case 11:
            if (auto* g = Pick()) {
                if (auto* c = g->GetComponent<Chaos>()) c->SetEnabled(!c->enabled());
            }
            break;
        case 12:
            if (auto* g = Pick())
                eng::tween::DelayedCall(g, 0.03f * R(3), [d = depth] { RandomAction(d + 1); });
            break;
    }
}

// Between frames, whatever the hooks did to the structure: every behaviour not on its way out has
// had one OnEnable more than OnDisable exactly when it is active and enabled, and the two calls
// alternated.
bool EnabledExactlyWhenActive(const std::vector<eng::Ref<eng::GameObject>>& objs) {
    bool ok = true;
    for (auto& r : objs) {
        eng::GameObject* go = r.get();
        if (!go || go->IsDestroyRequested()) continue;
        for (Chaos* c : go->GetComponents<Chaos>()) {
            // Case 8 destroys a component alone, so it can be on its way out while its object
            // stays.
            if (c->IsDestroyRequested()) continue;
            EXPECT_FALSE(c->outOfTurn) << go->transform()->GetPath();
            EXPECT_EQ(c->open, c->isActiveAndEnabled() ? 1 : 0) << go->transform()->GetPath();
            ok = ok && !c->outOfTurn && c->open == (c->isActiveAndEnabled() ? 1 : 0);
        }
    }
    return ok;
}

TEST(ChurnTest, RandomStructuralChangesFromEveryHookAreSafe) {
    eng::Log::Capture quiet;
    for (int seed = 0; seed < 30; ++seed) {
        // The generator and the list are declared outside the engine's block because teardown runs
        // OnDisable and OnDestroy, which still draw numbers and may add objects.
        std::mt19937 rng(seed);
        g_rng = &rng;
        std::vector<eng::Ref<eng::GameObject>> objs;
        g_objs = &objs;
        {
            eng::Engine engine{eng::EngineConfig{}};
            for (int i = 0; i < 20; ++i) RandomAction(0);
            for (int f = 0; f < 240; ++f) {
                for (int k = 0; k < 3; ++k) RandomAction(0);
                // Down and Up are drawn independently, so repeated Downs and an Up without a Down
                // occur as well.
                if (R(10) == 0)
                    engine.input().QueuePointer(0, eng::PointerPhase::Down,
                                                {float(R(720)), float(R(1280))});
                if (R(10) == 0)
                    engine.input().QueuePointer(0, eng::PointerPhase::Up,
                                                {float(R(720)), float(R(1280))});
                if (R(40) == 0) engine.ReplaceActiveScene("S");  // between frames, as a scene load
                engine.Tick(1.0 / 60);
                // Dropping dead references keeps Pick's five tries useful as objects come and go.
                std::erase_if(objs, [](auto& r) { return !r; });
                if (!EnabledExactlyWhenActive(objs)) {
                    ADD_FAILURE() << "seed " << seed << " frame " << f;
                    break;
                }
            }
            quiet.Clear();
        }
    }
}

}  // namespace
