// The bookkeeping behind a panel's buttons and listeners: Clear removes exactly what was attached
// through it, whatever else listens to the same button or event.
#include <gtest/gtest.h>

#include "core/EvtDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/PanelBindings.h"

namespace {

struct Counter : eng::Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(PanelBindings, ClearRemovesExactlyItsOwnActionsAndListeners) {
    eng::Engine engine{eng::EngineConfig{}};
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    auto* mine = panel->AddComponent<Counter>();
    auto* other = eng::GameObject::Create("Other")->AddComponent<Counter>();
    auto* button = eng::GameObject::Create("Button")->AddComponent<eng::Button>();
    auto* gone = eng::GameObject::Create("Gone")->AddComponent<eng::Button>();

    PanelBindings bindings;
    bindings.Button(button, mine, [mine] { mine->Hit(); });
    bindings.Button(gone, mine, [mine] { mine->Hit(); });
    bindings.Button(nullptr, mine, [mine] { mine->Hit(); });  // a missing element: nothing
    bindings.Listen(Events::OnMoneyChange, EvtListener::Bind(mine, &Counter::Hit));
    EXPECT_EQ(bindings.size(), 3u);
    button->onClick.AddListener(other, [other] { other->Hit(); });
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener::Bind(other, &Counter::Hit));

    button->Press();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(mine->hits, 2);
    EXPECT_EQ(other->hits, 2);

    eng::GameObject::Destroy(gone->gameObject());
    engine.Tick(1.0 / 60);
    bindings.Clear();  // the destroyed button is skipped
    EXPECT_EQ(bindings.size(), 0u);
    button->Press();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    EXPECT_EQ(mine->hits, 2);
    EXPECT_EQ(other->hits, 4);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnMoneyChange), 1u);
}

}  // namespace
