// MainPanel: the heads-up display of the main scene.
//
// This first part holds the money setter, the one way money changes, which works whether or not
// the panel is open, and the key credit of ShowKey: the panel's layout, texts and buttons and
// the icon flights are added with the main screen.
#pragma once

namespace eng {
struct Vec3;
}

class MainPanel {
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
