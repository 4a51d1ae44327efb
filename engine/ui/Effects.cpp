/*
 * Reads the three effect fields for both components, since Outline inherits this reader from
 * Shadow, and registers the two.
 */
#include "engine/ui/Effects.h"

#include "engine/core/Serialization.h"

namespace eng {

void Shadow::Deserialize(FieldReader& f) {
    f.Read("effectColor", color_);
    f.Read("effectDistance", distance_);
    f.Read("useGraphicAlpha", useGraphicAlpha_);
}

ENG_REGISTER_COMPONENT(Shadow);
ENG_REGISTER_COMPONENT(Outline);

}  // namespace eng
