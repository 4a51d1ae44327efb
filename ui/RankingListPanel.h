// RankingListPanel: the ranking list, opened from the main panel's ranking snippet. Its rows
// (RankItem, below "RankingList") show the six members the ranking list picks around the player
// and redraw on every OnRankingListUpdate while the panel is open; rows beyond a shorter list
// are hidden. It takes part in the interstitial close protocol and shows the interstitial and
// native advertisement of its placement while active.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BasePanel.h"

class RankItem;

namespace eng {
class Button;
class Text;
}  // namespace eng

class RankingListPanel : public BasePanel {
  public:
    static constexpr const char* kAdPlace = "排行榜";

    eng::Ref<eng::Text> TitleTxt, InfoTxt;    // "Title", "Info" (content)
    eng::Ref<eng::Transform> RankingListTra;  // "RankingList"
    eng::Ref<eng::Button> CloseBtn;           // "Close"
    // Every row below RankingListTra, in hierarchy order (collected when the panel opens).
    std::vector<eng::Ref<RankItem>> RankItems;

    void Awake() override;
    void Init() override;
    // Member i of the ranking list's six goes to row i.
    void Refresh();
    void CloseBtnCB() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
};
