// ReceivedPanel: a rating request (no flow of the game opens it). The five buttons under
// "Root/GameObject" choose one to five stars; "Root/ShowList" shows that many; "Root/Rate", usable
// once a rating is chosen, records that the player rated (PlayerData.HasReceived), logs
// "GoodReceived" for five stars and closes. "Root/Close" closes without rating.
#pragma once

#include <array>

#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class ReceivedPanel : public BasePanel {
  public:
    static constexpr int kStars = 5;

    eng::Ref<eng::Transform> RootTra, Background;  // "Root", "Root/Background"
    eng::Ref<eng::Transform> Title;                // "Root/Title"
    eng::Ref<eng::Button> RateBtn;                 // "Root/Rate"
    eng::Ref<eng::Button> CloseBtn;                // "Root/Close"
    eng::Ref<eng::Transform> ShowList;             // "Root/ShowList": the five stars
    // "Root/GameObject/Button (1)" to "Button (5)".
    std::array<eng::Ref<eng::Button>, kStars> StarBtns;
    // The rating chosen, 0 (one star) to 4; -1 before any.
    int SelectIndex = -1;

    // Chooses rating `index` (0 to 4): that many stars plus one are shown, rating is possible.
    void Select(int index);
    void RateBtnCB();

    void Awake() override;
    void Init() override;
    void CloseBtnCB() override;
};
