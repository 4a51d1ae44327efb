/*
 * Reads Mask's one data field and registers both mask components.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Serialization.h"

namespace eng {

void Mask::Deserialize(FieldReader& f) {
    f.Read("showMaskGraphic", showMaskGraphic_);
}

ENG_REGISTER_COMPONENT(Mask);
// RectMask2D adds no Deserialize of its own.
ENG_REGISTER_COMPONENT(RectMask2D);

}  // namespace eng
