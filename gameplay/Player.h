// Player: the player's own eating character (the scene child "Player" of the game controller).
//
// Its weight is the player's saved power: every write goes straight into the record (Power, the
// two accumulators, MaxPlayerPower raised), redraws the main panel's power counter and, at
// exactly 10.0, raises OnGet10Weight. Each reshape tells the camera the new height. Its pause
// between bites is the machine track's value, or 0.01 s while a tap is recent or the click
// buff runs; its bite is worth the current food item's Value x the power track's value, x 2
// while a double buff runs. It wears the selected skins and keeps the showcase in step.
#pragma once

#include "gameplay/BasePerson.h"
#include "gameplay/SkinParts.h"

class Player : public BasePerson {
  public:
    SkinParts Skin;
    // The weight and accumulators parked during a battle (memory only), and whether they are
    // parked now.
    float TempWeight = 0, TempXWeight = 0, TempYWeight = 0;
    bool IsWeightParked = false;

    void Awake() override;
    // The current item in hand, the saved weight and accumulators applied, eating at the pace
    // of the machine track, wearing the selected skins.
    void Init() override;
    void RefreshWaitSpeed() override;
    void RefreshEatSpeed() override;
    void SetWeight(float value) override;
    // Adds `value` to the saved weight and shape accumulators as AddWeight would, for weight that
    // comes while the world (and so the player character) is not loaded; Init reads it back.
    static void AddWeightToRecord(float value);
    void RefreshWeight(float Xvalue, float Yvalue) override;
    void ChangeH(float Xvalue, float Yvalue) override;
    // Credits weight x multiple through the main panel (from its sell button), then clears the
    // weight and both accumulators.
    void Sell(int multiple) override;
    float WeightReward() override;
    // The bite sound, then OnStartEat and one more eaten item for the player model.
    void OnStartEat(int index) override;

    void RefreshHat();
    void RefreshGlasses();
    void RefreshColor();
    // Parks the weight and accumulators for a battle (the battle is eaten from zero) and puts
    // them back. LoadWeight with nothing parked (a battle called off before it was prepared, or
    // ended twice) leaves the weight as it is.
    void SaveWeight();
    void LoadWeight();
};
