/*
 * Passes a clip's animation events to the character that Awake resolved. Events are matched by
 * function name, and any other name is ignored.
 */
#include "gameplay/AnimatorCB.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "gameplay/BasePerson.h"

ENG_REGISTER_COMPONENT(AnimatorCB);

void AnimatorCB::Awake() {
    // The search begins at the parent, so a BasePerson on this object itself is not considered.
    eng::Transform* parent = transform()->parent();
    person = parent ? parent->gameObject()->GetComponentInParent<BasePerson>() : nullptr;
    if (!person)
        eng::Log::Error(transform()->GetPath(), ": AnimatorCB found no character above it");
}

void AnimatorCB::OnAnimationEvent(const eng::AnimationEvent& evt) {
    if (evt.function == "OnStartEat") {
        OnStartEat(evt.intParameter);
    } else if (evt.function == "OnReadyEat") {
        OnReadyEat(evt.intParameter);
    } else if (evt.function == "OnFinishEat") {
        OnFinishEat(evt.intParameter);
    }
}

void AnimatorCB::OnStartEat(int index) {
    // The reference is tested at each event, so events without a character are dropped quietly.
    if (BasePerson* p = person.get()) p->OnStartEat(index);
}

void AnimatorCB::OnReadyEat(int index) {
    if (BasePerson* p = person.get()) p->OnReadyEat(index);
}

void AnimatorCB::OnFinishEat(int index) {
    if (BasePerson* p = person.get()) p->OnFinishEat(index);
}
