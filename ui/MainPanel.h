// MainPanel: the heads-up display of the main scene, opened once by the game controller and never
// closed.
//
// The money setter (SetMoney) is static: it is the one way money changes and works whether or
// not the panel is open. The rest works on the open panel's elements, found by their child paths
// when the panel is created (a missing one is logged and what needs it is skipped).
//
// This part holds what the world calls: the money and power counters, the sell and battle
// buttons, the multiplied-sale button the game controller offers, the buff buttons and timer
// badges the buffs switch, the current and next food item, the three height markers with the
// height-task check and the ranking re-sort on every height refresh, and hiding the display for
// a battle. The offers, flights, red points and the tutorial start states come with the rest of
// the main screen.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "ui/BasePanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class MainPanel : public BasePanel {
  public:
    // Adds `value` to the money of the loaded record: a gain also adds to Score (the total ever
    // earned); the balance never goes below 0. Refreshes the open panel's money text and raises
    // OnMoneyChange. Without a loaded record nothing changes (logged).
    static void SetMoney(float value);
    // Shows `traNum` keys earned at `startPos` (the caller grants them, PlayerModel::SetKey):
    // credits no money and raises OnMoneyChange (SetMoney(0)). The flight of the key icons to
    // the skin button comes with the main screen.
    static void ShowKey(const eng::Vec3& startPos, int traNum);

    // Elements.
    eng::Ref<eng::Text> MoneyTxt, PowerTxt;
    eng::Ref<eng::Transform> Top, ButtomTra;
    eng::Ref<eng::Button> SellBtn, BattleBtn, MultipleADButton;
    eng::Ref<eng::Button> ClickBuff, DoubleBuff, BothBuff;
    eng::Ref<eng::Transform> Buffs, BuffTimes;
    eng::Ref<eng::Text> ClickBuffTime, DoubleBuffTime, BothBuffTime;
    eng::Ref<eng::Transform> HightLine, MaxHightLine, HightTaskLine;
    eng::Ref<eng::Text> HightLineTxt, MaxHightLineTxt, HightTaskLineTxt;
    eng::Ref<eng::Transform> CurrentItemTra, NextItemTra;
    eng::Ref<eng::Button> NextItemBuyBtn;
    // The last current height shown and the target height of the current height task.
    float CurrentH = 0;
    float TaskH = 0;

    // PlayerData.Power += value (the character passes 0 to have the counter redrawn); raises
    // OnPowerChange.
    void SetPower(float value);
    // Redraws the current and the next food item.
    void RefreshItems();
    // Places the height markers for `currentH` (0 keeps the last height), completes height tasks
    // it reaches and re-sorts the ranking list.
    void RefreshHightUI(float currentH);
    // Shows the height-task marker at the current task's height, or hides it when all are done.
    void RefreshHightTaskLineState();
    // Credits `num` money at once (the coin flight towards the counter comes with the offers).
    void ShowMoney(eng::Vec3 startPos, float num, bool isShowTip);
    // Hide / show the display for a battle.
    void HideUI();
    void ShowUI();
    // A main buff ended: 30 s later its buff button (1 click, 2 double, 3 both) is shown again.
    void ShowBuff(int index);
    void ShowBuffPanel(int index, float time);
    // The buff button and the timer text of buff `index` (1 to 3); null otherwise.
    eng::Button* BuffButton(int index) const;
    eng::Text* BuffTimeText(int index) const;

    void Awake() override;
    void Init() override;
    void Close() override;

  private:
    void RefreshMoneyTxt();
    void RefreshPowerTxt();
    void SellBtnCB();
    void BattleBtnCB();
    void BuyBtnCB();
    void RefreshNextItemBuyBtn();
    void PlaceLine(eng::Transform* line, float h);
    void RefreshItem(eng::Transform* block, int index);
    uint64_t sellListener_ = 0, battleListener_ = 0, buyListener_ = 0;
    float shownH_ = -1, shownMaxH_ = -1;  // the heights the marker texts show
};
