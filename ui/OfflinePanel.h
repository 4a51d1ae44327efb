// OfflinePanel: shown when the player comes back after more than five minutes away (the offline
// check, OfflineControl, opens it and hands it the minutes away through SetTime). It shows the
// offline earnings in "Root/Money/Num"; its close button "Close" pays them with the main panel's
// coin flight (credited at once) and closes the panel.
//
// Offline earnings (the rule is written in content/README.md, "Offline earnings"): for each
// minute away, up to kMaxEarningMinutes, the character is paid kBitesPerMinute bites of the food
// item it eats, each weighing the item's Value times the offline track's value. A clock set back
// reads as no time away and pays nothing. Every absence handed over adds its earnings to the
// amount waiting in the saved record (PlayerData::OfflineMoney); it is paid once, when the panel
// is closed with its button. Until then it stays in the record, so a run that ends with the panel
// open (a quit, a kill) shows it again at the next start.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class OfflinePanel : public BasePanel {
  public:
    // The longest absence that earns (2 hours), and the bites paid per minute away.
    static constexpr double kMaxEarningMinutes = 120;
    static constexpr double kBitesPerMinute = 60;

    eng::Ref<eng::Button> CloseBtn;   // "Close"
    eng::Ref<eng::Transform> Effect;  // "Root/Effect" (decoration)
    eng::Ref<eng::Text> Money;        // "Root/Money/Num"
    // The amount shown, paid when the panel's button closes it.
    double money = 0;

    // The earnings of `minutes` away for the loaded record: 0 without one, for no time or a
    // negative time away.
    static double Earnings(double minutes);

    // Adds the earnings of an absence of `minutes` to the amount waiting and shows the total.
    void SetTime(double minutes);

    void Awake() override;
    void Init() override;
    // Keeps the panel above the main panel. After a cold start the offline check opens it before
    // the world opens the main panel (a second later, on a higher layer); it then moves above
    // it, so its veil covers the main screen and the main screen's buttons cannot be pressed
    // through it.
    void Update() override;
    // Pays `money` (the coin flight from the close button, or straight into the money when the
    // main panel is not open) and closes the panel.
    void CloseBtnCB() override;

  private:
    void RefreshMoney();
};
