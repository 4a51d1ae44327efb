// NewMoneyPanel: the offer of the next food item for a rewarded video (the main panel queues it
// when its free-item button wakes up). Card "Root/Item1" shows the newest owned item, card
// "Root/Item2" the one on offer; "Root/ADButton" asks for the video ("Itempush") and, when it is
// granted, unlocks the item without payment, puts the main panel's free-item button to sleep and
// closes. The panel pauses the interstitial countdown while open; declining resumes it with 85 s
// to go.
//
// When every item is owned by the time the offer opens (the last one was bought while it waited
// in the queue), there is nothing to offer: the second card and the video button stay hidden and
// only the close button is left.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

class NewItemData;

namespace eng {
class Button;
}

class NewMoneyPanel : public BasePanel {
  public:
    static constexpr const char* kPlacement = "Itempush";

    eng::Ref<eng::Button> CloseBtn;         // "Root/Close"
    eng::Ref<eng::Button> ADButton;         // "Root/ADButton", with its ADButton component
    eng::Ref<eng::Transform> Effect;        // "Root/Effect"
    eng::Ref<eng::Transform> Item1, Item2;  // "Root/Item1", "Root/Item2"

    void Awake() override;
    void Init() override;
    // Fills a card: "Name", "Num" (the weight per bite) and the picture "MoneyList".
    void InitItem(eng::Transform* item, const NewItemData& data);
    void ADButtonCB();
    void CloseBtnCB() override;

  private:
};
