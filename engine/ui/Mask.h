// Masks: the children of a Mask or RectMask2D are drawn and hit only inside its rectangle (a
// scroll view's viewport keeps the entries of other pages from being tapped). A Mask uses the
// rectangle of its object (its graphic's shape is not followed); showMaskGraphic off hides its
// own graphic from drawing, which still takes hits. Masks nest: an element is clipped by every
// mask above it.
//
// Data fields: Mask: "showMaskGraphic": bool. RectMask2D: none.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

class Mask final : public Behaviour {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    void Deserialize(FieldReader& f) override;

  private:
    bool showMaskGraphic_ = true;
};

class RectMask2D final : public Behaviour {};

}  // namespace eng
