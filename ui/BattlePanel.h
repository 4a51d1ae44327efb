// BattlePanel: the 25-second eating race between the player and the battle opponent, then its
// result with the reward buttons. Opened by the entry panel's Fight (or by the game controller's
// ReadyBattleTip).
//
// Elements (child paths): "Root"; the result screen "FinishRoot" (hidden at first); the weights
// "Root/MyInfo" and "Root/OtherInfo"; the timer "Root/Image/Time"; the player's item
// "Root/CurrentItem" (children "Icons", "Name", "Value") with its bite bar
// "Root/CurrentItem/Progress"; the start group "Root/AD" with "Start", the three buff videos
// "Click", "Double", "Both" and, below each, its free button "Free"; the height markers
// "Root/BattleLine/PlayerLine" and ".../AILine" with their "Text"; on the result screen "Back",
// "WinRoot" (children "RewardNum", "RewardKeyNum") and "FailedRoot" ("RewardNum"), with the
// videos "WinRoot/ADButton" and "FailedRoot/ADButton" (children "Num", and "KeyNum" on a win;
// the loss video's "Num" is kept up to date but hidden, as the loss card shows the amount once).
//
// Life cycle. Init: holds the interstitial countdown (MaxTime 9999), shows 25 s, attaches the ten
// buttons and the OnWeightChange / OnStartEat listeners, fills the weights and the item, hides the
// main panel's content and its height markers, reports "battle_start", sets PlayerData.IsBattle,
// pauses the running main-scene buffs (the game controller restores them when the battle ends),
// and offers the free buffs instead of Start while a tutorial runs. Without an opponent (nothing
// to race) it logs one line, gives the player back its parked weight and closes at once.
//
// Start (once): the start group goes, both characters eat, the countdown runs one second of game
// time per step (a buff video asked for before Start and granted after it buffs the rest of the
// race); after 25 both stop and the player wins only when strictly heavier. The reward is
// half the sum of both weights, in weight; a win also pays WinRewardKeyNum keys. Back settles the
// result (a loss gives nothing); the win video doubles weight and keys; the loss video pays the
// reward weight. Every result action first offers the tutorial's buff (ShowBuffPanel).
//
// The markers follow the two heads' heights every frame until Back is pressed, as seen through the
// camera that shows the battle; each keeps its side of the screen.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/BasePanel.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class BattlePanel : public BasePanel {
  public:
    // --- elements
    eng::Ref<eng::Transform> RootTra, FinishRootTra;
    eng::Ref<eng::Text> MyInfoTxt, OtherInfoTxt, TimeTxt;
    eng::Ref<eng::Transform> CurrentItemTra;
    eng::Ref<eng::Image> EatProgress;
    eng::Ref<eng::Transform> ADRoot;
    eng::Ref<eng::Button> StartBtn, ClickADButton, DoubleADButton, BothADButton;
    eng::Ref<eng::Button> ClickFreeButton, DoubleFreeButton, BothFreeButton;
    eng::Ref<eng::Transform> PlayerLine, AILine;
    eng::Ref<eng::Text> PlayerLineTxt, AILineTxt;
    eng::Ref<eng::Button> BackBtn;
    eng::Ref<eng::Transform> WinRootTxt, FailedRootTxt;
    eng::Ref<eng::Button> WinADButton, FaildADButton;

    // --- state
    // Seconds left in the race.
    int Time = 25;
    bool IsWin = false;
    // The reward weight: half the sum of both weights at the end.
    float RewardNum = 0;
    // The battle buff taken for free (tutorial only), else empty.
    std::string FreeBuffName;
    // The result has been dismissed with Back: the markers stop.
    bool IsFinish = false;

    // The three battle buffs offered at the start, in button order: click, double, both.
    static constexpr int kBuffCount = 3;
    static const char* BuffName(int kind);
    static const char* BuffPlacement(int kind);

    void Awake() override;
    void Init() override;
    void OnEnable() override;
    void Update() override;
    void Close() override;

    // OnWeightChange: both weights.
    void RefreshWeight();
    // OnStartEat: the bite bar fills in Const::EatTime, then empties and the item punches.
    void StartEat();
    void RefreshCurrentItem();
    // Places the markers over both heads and writes their heights.
    void RefreshLine();

    // Starts the race (once): hides the start group, both characters eat, the countdown runs.
    void StartBtnCB(bool hasBuff);
    // A buff video: when granted, the battle buff of `kind` for 25 s and the race starts.
    void BuffADCB(int kind);
    // A free buff (tutorial): the battle buff of `kind` at once, the race starts.
    void FreeBuffCB(int kind);

    // Shows the result screen for IsWin and RewardNum.
    void RefreshFinishRoot();
    void BackBtnCB();
    void WinADButtonCB();
    void FaildADButtonCB();
    // While a tutorial runs: the main panel's buff button of the free buff taken and the buff panel
    // offering it, opened directly.
    void ShowBuffPanel();

  private:
    eng::Routine ICountdown();
    // Both characters stop; the result is decided and shown.
    void FinishRace();
    // Adds battle buff `kind` (0 click, 1 double, 2 both) for `time` seconds.
    void AddBattleBuff(int kind, float time);
    void PlaceLine(eng::Transform* line, eng::Text* label, eng::Transform* model, float hight);
    void ShowFlights(eng::Vec3 from, int keys);
    bool started_ = false;
    // The game time at which the race's countdown reaches 0, once started.
    double raceEnd_ = 0;
    eng::Tweener fill_;
    // The race starts: "GO!" flashes (drawn only) with a sound.
    void ShowGo();
    // The bar comparing the two weights (drawn only), and its update.
    void ShowWeightBar();
    void RefreshWeightBar();
    eng::Ref<eng::RectTransform> myShare_;
};
