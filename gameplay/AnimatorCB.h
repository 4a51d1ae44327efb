// AnimatorCB: sits on a character's animated model ("Model/Model") and forwards the eating clips'
// animation events (OnStartEat, OnReadyEat, OnFinishEat, with the hand index as the int argument)
// to the BasePerson found upward from its object's parent when it is set up.
#pragma once

#include "engine/core/Behaviour.h"

class BasePerson;

class AnimatorCB : public eng::Behaviour {
  public:
    eng::Ref<BasePerson> person;

    AnimatorCB() { SetReceivesUpdates(false); }

    void Awake() override;
    void OnAnimationEvent(const eng::AnimationEvent& evt) override;
    void OnStartEat(int index);
    void OnReadyEat(int index);
    void OnFinishEat(int index);
};
