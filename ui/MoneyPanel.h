// MoneyPanel: the food shop. Every food item has an entry (BaseMoneyItem) in a grid of six pages
// of nine, swiped sideways (ScrollRectBase); owned items can be chosen as the one eaten, the next
// one bought, later ones are shown locked. It opens at the page of the item being eaten, with
// that page's dot lit, and raises the main panel's money bar above itself while open.
//
// It takes part in the interstitial close protocol: opening holds the countdown (MaxTime 9999)
// and the close button closes through MaxADHandler::PanelClose. While it is active it shows the
// full-screen and native advertisements of its placement.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BasePanel.h"

class BaseMoneyItem;
class ScrollRectBase;

namespace eng {
class Button;
class Text;
}  // namespace eng

class MoneyPanel : public BasePanel {
  public:
    static constexpr int kPageCount = 6;
    static constexpr int kItemsPerPage = 9;
    // The advertisement placement of the shop.
    static constexpr const char* kAdPlace = "全屏-食物界面";

    // Elements (child paths).
    eng::Ref<eng::Transform> RootTra;         // "Root/Scroll View/Viewport/Content": the entries
    eng::Ref<eng::Button> CloseBtn;           // "Root/Close"
    eng::Ref<eng::Text> CoinNumTxt;           // "Root/Coin/CoinNum"
    eng::Ref<ScrollRectBase> scrollRectBase;  // on "Root/Scroll View"
    eng::Ref<eng::Transform> ShowPoints;      // "Root/ShowPoints": one dot per page
    // The entries in layout order; entry i shows item i.
    std::vector<eng::Ref<BaseMoneyItem>> MoneyItemList;

    // The page that shows item `itemIndex` (nine to a page), clamped to the pages.
    static int PageOf(int itemIndex);

    void Awake() override;
    void Init() override;
    // Lights the dot of page `id` alone.
    void SelectPage(int id);
    // Makes item `index` the one eaten and redraws every entry's state. A tap on the eaten or on
    // a locked item changes nothing; `isUnlock` (just bought) and `isInit` (opening) skip those
    // checks, and `isInit` keeps the current item as it is.
    void SelectItem(int index, bool isUnlock, bool isInit);
    // The coin count.
    void RefreshCoinUI();
    void CloseBtnCB() override;
    void Close() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Each entry's state, with item `selected` as the one eaten.
    void RefreshStates(int selected);
    // OnUnlockItem: an item was unlocked while the shop is open.
    void OnUnlockItem();
    uint64_t pageListener_ = 0;
};
