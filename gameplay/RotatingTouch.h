// RotatingTouch: on the skin panel's picture of the showcase figure. Dragging over it turns the
// figure: by -K degrees per pixel dragged to the right, with K = 720 / screen width (fixed when
// the component is set up).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

class RotatingTouch : public eng::Behaviour,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IDragHandler {
  public:
    bool IsEnter = false;
    bool IsDown = false;
    eng::Vec2 OldPos;
    eng::Vec2 Offset;
    float K = 1;

    void Awake() override;
    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
};
