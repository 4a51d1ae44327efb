// MainPanel: the heads-up display of the main scene, opened once by the game controller and never
// closed; the framework's main-screen test looks for it.
//
// The money setter (SetMoney) is static: it is the one way money changes, and works whether or
// not the panel is open (the data models call it in their tests without any interface).
#pragma once

#include "ui/BasePanel.h"

namespace eng {
struct Vec3;
}

class MainPanel : public BasePanel {
  public:
    // Adds `value` to the money of the loaded record: a gain also adds to Score (the total ever
    // earned); the balance never goes below 0. Raises OnMoneyChange. Without a loaded record
    // nothing changes (logged).
    static void SetMoney(float value);
    // Shows `traNum` keys earned at `startPos` (the caller grants them, PlayerModel::SetKey):
    // credits no money and raises OnMoneyChange (SetMoney(0)). The flight of the key icons to
    // the skin button comes with the main screen.
    static void ShowKey(const eng::Vec3& startPos, int traNum);
};
