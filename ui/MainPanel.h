// MainPanel: the heads-up display of the main scene: the money and power counters, the food item
// being eaten with its bite progress and the next one to buy, the three height markers laid over
// the world, the player's place in the ranking list, and the buttons that open every other screen.
// The game controller opens it once (UIRoot::Add<MainPanel>) and it is never closed; the
// framework's main-screen test looks for it.
//
// Life cycle: Awake finds the elements by their child paths (a missing one is logged with the
// layout and the path, and what needs it is skipped) and hides the timer badges, the ranking
// arrows, the buff offers and the multiplied sale. Init fills the counters, attaches the buttons
// and the listeners of OnRankingListUpdate, OnStartEat and OnComplteHightTask, draws the red
// points, markers and items, hides what the pending tutorials keep hidden and, once the battle
// tutorial is done, starts the offer routine.
//
// Offers: 20, 55 and 90 s after InitBuff the three buff buttons appear, each followed 15 s later
// by its pop-up through the popup queue (UIRoot::AddBackEvts), unless a battle panel is open or
// that buff runs by then. The free next-item button sleeps 300 s after use.
//
// Flights (ShowMoney, ShowKey): the amount is credited at once; then one icon every 20 ms of real
// time bursts out of the start point and flies to the target in about 1 s, independent of the
// game's time scale; only the first icon punches the target.
//
// The static setters (SetMoney, ShowKey) work whether or not the panel is open: the data models
// and their tests call them without any interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ToolManager.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "ui/BasePanel.h"
#include "ui/CountUpText.h"
#include "ui/ShownNumber.h"

namespace eng {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace eng

class MainPanel : public BasePanel {
  public:
    // --- elements (child paths in Awake)
    eng::Ref<eng::Text> MoneyTxt, PowerTxt;
    eng::Ref<eng::Transform> CoinIconTra;
    eng::Ref<eng::Canvas> MoneyUI;
    eng::Ref<eng::Button> SettingButton, Oppo;
    eng::Ref<eng::Transform> RankingListTra;
    eng::Ref<eng::Text> PlayerRankTxt, PlayerScoreTxt;
    eng::Ref<eng::Transform> Icons, Top, ButtomTra;
    eng::Ref<eng::Button> NewItemBtn, SkinBtn, HighBtn;
    eng::Ref<eng::Transform> NewItemRedPoint, HighRedPoint, HomeRedPoint;
    eng::Ref<eng::Button> SellBtn, BattleBtn, MultipleADButton;
    eng::Ref<eng::Button> NextItemBuyBtn, NextItemBuyShowBtn, UnlockADButton;
    eng::Ref<eng::Transform> CurrentItemTra, NextItemTra;
    eng::Ref<eng::Image> EatProgress;
    eng::Ref<eng::Button> AddTable, Record;
    eng::Ref<eng::Text> AddTableReward;
    eng::Ref<eng::Button> ClickBuff, DoubleBuff, BothBuff;
    eng::Ref<eng::Transform> Buffs, BuffTimes;
    eng::Ref<eng::Text> ClickBuffTime, DoubleBuffTime, BothBuffTime;
    eng::Ref<eng::Transform> HightLine, MaxHightLine, HightTaskLine;
    eng::Ref<eng::Text> HightLineTxt, MaxHightLineTxt, HightTaskLineTxt;

    // --- state
    // The last current height shown, and the target height of the current height task.
    float CurrentH = 0;
    float TaskH = 0;
    // The running offer routine.
    eng::RoutineHandle iShowBuff;

    // --- money and counters
    // Adds `value` to the money of the loaded record: a gain also adds to Score (the total ever
    // earned); the balance never goes below 0. Refreshes the open panel's money text, raises
    // OnMoneyChange, and in the next frame redraws the buy button and the upgrade red point.
    // Without a loaded record nothing changes (logged).
    static void SetMoney(float value);
    // PlayerData.Power += value (the character passes 0 to have the counter redrawn); raises
    // OnPowerChange; redraws the food shop's red point.
    void SetPower(float value);
    // PlayerData.Coin += value; raises OnCoinChange; redraws the food shop's red point.
    void SetCoin(float value);

    // --- display
    // The current-item block, and the next item with its price (hidden once all are unlocked).
    void RefreshItems();
    // The buy button and its face are usable exactly when the money covers the next item.
    void RefreshNextItemBuyBtn();
    // Places the height markers for `currentH` (0 keeps the last height and only re-places
    // them), completes height tasks it reaches and re-sorts the ranking list. While nothing draws
    // (Engine::lazyVisuals) and the main camera is the rig's, the markers are placed when next
    // read, as they would have been placed now (with the camera's pose of now).
    void RefreshHightUI(float currentH);
    // Places the markers whose placement waits (the rig's camera is going away).
    void SettleMarkers() { markers_.Settle(); }
    // Shows the height-task marker with its reward at the current task's height, or hides it
    // when every task is done.
    void RefreshHightTaskLineState();
    void RefreshNewItemRedPointState();
    void RefreshHighRedPointState();
    void RefreshHomeRedPointState();
    // The money bar's canvas above the food shop (order 99) / back at the panel's own layer.
    void ShowMoneyUI();
    void ResetMoneyUI();
    // Hide / show the panel's content for a battle.
    void HideUI();
    void ShowUI();

    // --- event listeners
    // The eat-progress bar fills in Const::EatTime, then empties and the current item punches.
    void StartEat();
    // Rank and score of the player's entry; a rank-up punches the snippet and flies an arrow.
    void RefreshRankingList();
    // A height task completed: six keys fly to the skin button, the marker moves to the next.
    void OnComplteHightTask();
    // A food was bought (here or in the shop): its card celebrates.
    void OnItemBought();

    // --- offers
    // Starts the offer routine (stopping one already running) and keeps it in iShowBuff.
    void InitBuff();
    // Stops the offer routine; shows each buff button whose buff is not running.
    void StopShowBuff();
    // A main buff ended: 30 s later ShowBuffPanel(index, 30). Only for 1 (click), 2 (double),
    // 3 (both).
    void ShowBuff(int index);
    // Shows buff button `index`; `time` seconds of game time later queues its pop-up unless a
    // battle panel is open or that buff runs.
    void ShowBuffPanel(int index, float time);
    // Hides the free next-item button for 300 s of game time; then, unless every item is
    // unlocked, shows it again and queues the new-food pop-up (not during a battle).
    void SleepUnlockADButton();

    // --- flights
    // Coin flight of 15 icons from `startPos` (a world position) to the money bar; `num` is
    // credited at once. With `isShowTip` the amount tip rises at the start.
    void ShowMoney(eng::Vec3 startPos, float num, bool isShowTip);
    // Key flight of `traNum` icons to the skin button; credits no money (raises OnMoneyChange
    // through SetMoney(0)). The caller grants the keys. Without an open panel only the
    // SetMoney(0) happens.
    static void ShowKey(const eng::Vec3& startPos, int traNum);
    // The amount tip: a pooled "UITip" under Top at `pos`, "$ " + the amount.
    void ShowTip(eng::Vec3 pos, float num);
    // Credits `num` (also 0) if the panel exists, then `traNum` icons from `func`, one every
    // 20 ms of real time, each animated by CreateCoinAnim towards `tragetTra`.
    void CreateObjEffect(eng::Vec3 pos, float num, eng::Transform* tragetTra,
                         std::function<eng::Transform*()> func, int traNum);
    // One icon's flight: a burst to a random point within 150 units, then to the target, where
    // it returns to the pool; icon 0 punches the target.
    void CreateCoinAnim(eng::Transform* coin, int index, eng::Vec3 pos, eng::Transform* tragetTra);
    // The rank-up arrow: from `startPos` to `endPos`, fading out.
    void ShowRanking(eng::Transform* tra, eng::Vec3 startPos, eng::Vec3 endPos);

    // The buff button and the timer text of buff `index` (1 to 3); null otherwise.
    eng::Button* BuffButton(int index) const;
    eng::Text* BuffTimeText(int index) const;

    void Awake() override;
    // Does not run the base Init: the main panel opens first, under no tutorial overlay.
    void Init() override;

  protected:
    void OnDetached() override;

  private:
    // The markers' placement through a kept camera pose, left until a marker is read: the
    // current height, best height and task markers, in that order.
    struct MarkerPlacement final : eng::TransformCatchUp {
        ToolManager::UIView view;
        eng::Ref<eng::Transform> lines[3];
        eng::Vec3 world[3];
        bool waiting[3] = {};
        // Places every waiting marker (the one being read is no longer pending).
        void CatchUp() override;
        void Settle();
        bool Waits() const { return waiting[0] || waiting[1] || waiting[2]; }
    };
    // Places the markers of `lines` (null entries are not placed) at the interface points of
    // their `world` points, now or, see RefreshHightUI, when next read.
    void PlaceMarkers(eng::Transform* const (&lines)[3], const eng::Vec3 (&world)[3]);
    void RefreshMoneyTxt();
    void RefreshPowerTxt();
    void RefreshItem(eng::Transform* block, int index);
    void PlaceLine(eng::Transform* line, float h);
    // Button actions.
    void NewItemBtnCB();
    void SkinBtnCB();
    void HighBtnCB();
    void SellBtnCB();
    void BattleBtnCB();
    void NextItemBuyBtnCB();
    void MultipleADButtonCB();
    void BuffBtnCB(int index);
    void UnlockADButtonCB();
    void SettingButtonCB();
    void RankingListBtnCB();
    void OppoBtnCB();
    // The routines.
    eng::Routine IShowBuff();
    eng::Routine ICreateObjEffect(eng::Vec3 pos, eng::Ref<eng::Transform> target,
                                  std::function<eng::Transform*()> func, int traNum);

    CountUpText moneyCount_, powerCount_;
    ShownNumber shownH_{2}, shownMaxH_{2};  // the heights the marker texts show
    int shownRank_ = -1;                    // the rank and score the ranking snippet shows
    ShownNumber shownScore_{0};
    MarkerPlacement markers_;
};
