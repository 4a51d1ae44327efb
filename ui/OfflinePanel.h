// OfflinePanel: shown when the player returns after a long absence. Its layout, button and
// earnings are added with the secondary panels.
#pragma once

#include "ui/BasePanel.h"

class OfflinePanel : public BasePanel {
  public:
    // Takes the time away in minutes; the earnings for it are not settled yet.
    void SetTime(double /*minutes*/) {}
};
