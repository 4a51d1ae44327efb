// EventPermeate: the tap filter of the tutorial overlay. It sits on the overlay's full-screen
// focus image ("ClickRoot/Focus"), so every tap on the screen reaches it first while a step points
// at a user-interface control. A tap passes through only to the target: the filter casts the tap
// through every element under it and, if the target is among the hits, delivers the click to the
// target (the control reacts as if tapped directly) and runs ClickCB, once. Any other tap is
// swallowed.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

class EventPermeate : public eng::Behaviour, public eng::IPointerClickHandler {
  public:
    // The object that may be tapped.
    eng::Ref<eng::GameObject> target;
    // Run at the first tap that reaches the target, then cleared.
    std::function<void()> ClickCB;

    void SetTarget(eng::GameObject* t, std::function<void()> action);
    void OnPointerClick(eng::PointerEventData& e) override;
};
