// MainPanel: the heads-up display of the main scene.
//
// This first part holds the money setter, the one way money changes, which works whether or not
// the panel is open: the panel's layout, texts and buttons are added with the main screen.
#pragma once

class MainPanel {
  public:
    // Adds `value` to the money of the loaded record: a gain also adds to Score (the total ever
    // earned); the balance never goes below 0. Raises OnMoneyChange. Without a loaded record
    // nothing changes (logged).
    static void SetMoney(float value);
};
