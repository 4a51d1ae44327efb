// Rectangle transform of UI elements: placeholder until the UI system lands.
#pragma once

#include "engine/core/Transform.h"

namespace eng {

class RectTransform : public Transform {};

}  // namespace eng
