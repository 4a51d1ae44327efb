/*
 * Repeats the raycast of a tap that landed on the overlay and forwards the click only when the
 * target is among the hits.
 */
#include "tutorial/EventPermeate.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventSystem.h"

ENG_REGISTER_COMPONENT(EventPermeate);

void EventPermeate::SetTarget(eng::GameObject* t, std::function<void()> action) {
    target = t;
    ClickCB = std::move(action);
}

void EventPermeate::OnPointerClick(eng::PointerEventData& e) {
    eng::GameObject* t = target.get();
    if (!t) return;
    eng::EventSystem& events = eng::Engine::Current().eventSystem();
    for (const eng::RaycastResult& hit : events.RaycastAll(e.position)) {
        // Hits in front of the target, such as the overlay itself, are passed over rather than
        // ending the search.
        if (hit.gameObject.get() != t) continue;
        events.ExecuteClick(t, &e);
        // Taken before it runs: the action may set a new target and action.
        if (std::function<void()> cb = std::exchange(ClickCB, {})) cb();
        return;
    }
}
