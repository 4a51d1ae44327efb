// Listeners bound to an owner stop with it; unbound ones run until removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/input/Signal.h"
#include "engine/ui/UIEvent.h"

namespace {

struct Panel : eng::Behaviour {};

TEST(SignalTest, BoundListenersStopOnceTheirOwnerIsBeingDestroyed) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* panel = eng::GameObject::Create("Panel")->AddComponent<Panel>();
    auto* other = eng::GameObject::Create("Other")->AddComponent<Panel>();
    std::vector<std::string> calls;
    eng::Signal<int> signal("test");
    signal.Add(panel, [&](int) { calls.push_back("panel"); });
    signal.Add([&](int) { calls.push_back("free"); });
    // The first listener destroys the owner of the last one: that one is not called any more,
    // even within this walk.
    eng::Ref<Panel> otherRef = other;
    signal.Add([&](int) {
        if (Panel* p = otherRef.get()) eng::GameObject::Destroy(p->gameObject());
    });
    signal.Add(other, [&](int) { calls.push_back("other"); });
    signal.Add(static_cast<const eng::Object*>(nullptr), [&](int) { calls.push_back("unbound"); });

    eng::GameObject::Destroy(panel->gameObject());  // requested: the object lives to frame end
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "unbound"}));
    EXPECT_EQ(signal.size(), 3u);  // the two bound listeners are dropped
    engine.Tick(1.0 / 60);
    calls.clear();
    signal.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "unbound"}));

    // The same through a control's event.
    auto* owner = eng::GameObject::Create("Owner")->AddComponent<Panel>();
    eng::UIEvent<> onClick;
    int clicks = 0;
    onClick.AddListener(owner, [&] { ++clicks; });
    onClick.Invoke();
    eng::GameObject::Destroy(owner->gameObject());
    engine.Tick(1.0 / 60);
    onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(onClick.listenerCount(), 0u);
}

}  // namespace
