/*
 * Registers the raycaster with the engine's components; its code is header-only.
 */
#include "ui/UIGraphicRaycaster.h"

#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(UIGraphicRaycaster);
