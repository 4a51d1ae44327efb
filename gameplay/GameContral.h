// GameContral: the controller of the main scene (GameContral::Inst). It holds the scene's
// characters (its children "Player", "AI" - the opponent's holder -, "ShowPerson", the battle
// camera "BattleCam" and the crowd under "OtherAIs"), turns taps of the first finger into faster
// eating, offers a sale multiplier after every 20 counted taps, runs the buff timer every frame,
// moves the scene in and out of battles, unlocks food items, grants the main buffs and plays
// haptic feedback.
//
// Taps: each one accelerates the player for 0.25 s of game time after the last tap (a 0.01 s
// pause between bites) and, while counting (not during an offer, only once the battle tutorial
// has been shown and outside battles), counts toward the multiplier offer: at 20 a multiplier of
// 2 to 5 is drawn with the weights of the current offer number (MultipleNum), shown on the main
// panel's "Buttom/Multiple" for 15 s, during which taps do not count.
//
// Life cycle: set-up at creation (elements, battle camera and opponent hidden, counters reset);
// on the first frame Init (tap listeners; 1 s later the player and the showcase initialise, the
// main panel opens and a first start's tutorial begins; a battle left by quitting is reported as
// "battle_finish" with result "exit"; the crowd is shown), then the crowd is dressed (8 distinct
// identities, consecutive body colours).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/Signal.h"
#include "engine/tween/Tween.h"

class AI;
class OtherAI;
class Player;
class ShowPerson;

namespace eng {
struct Gesture;
}

class GameContral : public eng::Behaviour {
  public:
    static GameContral* Inst;
    // Multiplier weights for 2, 3, 4, 5 by offer number: 1, 2, 3 and above.
    static constexpr int kMultipleWeights[3][4] = {
        {35, 40, 15, 5}, {35, 45, 35, 35}, {35, 50, 55, 65}};
    static constexpr int kClicksPerOffer = 20;
    static constexpr float kAccelerateTime = 0.25f;
    static constexpr float kOfferTime = 15;
    static constexpr float kMainBuffTime = 45;

    eng::Ref<::Player> Player;
    eng::Ref<::AI> AI;
    eng::Ref<eng::Transform> AITra;
    eng::Ref<::ShowPerson> ShowPerson;
    eng::Ref<eng::GameObject> BattleCam;
    eng::Tweener tweener;
    bool HasHandClick = false;
    bool HasAccelerateBuff = false;
    eng::RoutineHandle iShowMultiple;
    bool IsAddClickNum = true;
    int ClickNum = 0;
    int SaleMultiple = 1;
    int MultipleNum = 1;
    std::vector<eng::Ref<OtherAI>> OtherAIList;

    void Init();
    // A simple or double tap (only finger 0 counts).
    void On_SimpleTap(const eng::Gesture& gesture);
    void ResetMultipleData();
    // The click buff's acceleration on / off (shows the player's tapping hand).
    void ClickBuff(bool isOpen);
    // The double buff's glow on the player on / off.
    void DoubleBuff(bool isOpen);
    // 45-second main buffs.
    void AddClickBuff();
    void AddDoubleBuff();
    void AddBothBuff();
    // Takes the opponent on the holder and sets it up for a battle (shown first with `isShow`).
    void CreatAI(bool isShow);
    void ShowAI();
    void HideAI();
    // From the main panel's battle button: opens the battle entry panel, prepares the player,
    // shows the battle camera (and the opponent, if any) and hides the crowd.
    void ReadyBattle();
    // The player stops, parks its weight and turns to face the opponent.
    void PlayerReadyBattle();
    // A battle started without the entry panel: the player prepared, the camera's move finished,
    // the opponent shown with no weight, the crowd hidden, the battle panel opened.
    void ReadyBattleTip();
    // Ends (state 1 won, 0 lost) or abandons (-1) a battle; the reward is weight, added 0.5 s
    // after the player takes its parked weight back.
    void EndBattle(int state, float rewardNum);
    void ResetAI();
    // Unlocks the next food item (paying its price with `useMoney`) and eats it from now on.
    void UnlockNewItem(bool useMoney);
    // Plays the named haptic pattern unless vibration is switched off.
    void TriggerTaptic(const std::string& type);
    // The multiplier weights for offer number `multipleNum`.
    static std::vector<int32_t> MultipleWeights(int multipleNum);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Accelerate(eng::Vec2 screenPosition);
    void DressCrowd();
    void AfterStart();
    bool BattleOpen() const;
    eng::Routine IShowMultiple();
    eng::Routine IShowBattleBtn();
    std::vector<std::pair<eng::Signal<const eng::Gesture&>*, eng::ListenerId>> taps_;
    eng::Ref<eng::Transform> playerClickHand_, playerGlow_;
};
