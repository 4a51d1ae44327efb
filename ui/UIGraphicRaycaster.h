// UIGraphicRaycaster: the hit-test component UIRoot::Add gives every panel's canvas. It is the
// engine's graphic raycaster; the game sets the mask of object layers that block hits (the "UI"
// layer) when a panel is placed.
#pragma once

#include <cstdint>

#include "engine/ui/Canvas.h"

class UIGraphicRaycaster : public eng::GraphicRaycaster {
  public:
    // The object layers (a bit per layer) whose 3D objects would block hits in front of the
    // canvas.
    void SetLayerMask(uint32_t mask) { eng::GraphicRaycaster::SetLayerMask(mask); }
};
