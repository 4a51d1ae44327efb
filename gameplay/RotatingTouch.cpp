/*
 * Turns pointer drags into rotation steps for the showcase figure. A press sets the reference
 * point, and each drag event applies only the movement since the one before it.
 */
#include "gameplay/RotatingTouch.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "gameplay/GameContral.h"
#include "gameplay/ShowPerson.h"

ENG_REGISTER_COMPONENT(RotatingTouch);

void RotatingTouch::Awake() {
    int width = eng::Engine::Current().screenWidth();
    // A drag across the whole screen adds up to 720 at any resolution: a width of 1440 gives K =
    // 0.5.
    K = width > 0 ? 720.0f / float(width) : 1.0f;
}

void RotatingTouch::OnPointerEnter(eng::PointerEventData&) {
    IsEnter = true;
}

void RotatingTouch::OnPointerExit(eng::PointerEventData&) {
    IsEnter = false;
    IsDown = false;
}

void RotatingTouch::OnPointerDown(eng::PointerEventData& e) {
    OldPos = e.position;
    IsDown = true;
}

void RotatingTouch::OnPointerUp(eng::PointerEventData&) {
    IsDown = false;
}

void RotatingTouch::OnDrag(eng::PointerEventData& e) {
    Offset = e.position - OldPos;
    if (GameContral::Inst)
        if (ShowPerson* s = GameContral::Inst->ShowPerson.get())
            s->SetRotate(K * (e.position.x - OldPos.x));
    // Moving the reference on keeps the next event from applying this step again.
    OldPos = e.position;
}
