// AI: the battle opponent (on the game controller's holder "AI"), kept far out of sight between
// battles and set up afresh for each one: a food item near the player's progress, a random name
// and random skins that are never the player's, and an eating pace that switches at random
// between fast (a 0.01 s pause) and slow (0.4 s), more often fast as the player starts more
// battles ("battle_start" count n: fast with p = min(20 + 5 n, 80) percent).
//
// Every Init, and every activation of its object, starts one more chain of pace switches (each
// run schedules the next after 2 to 5 whole seconds); a chain stops only when the object is
// deactivated.
#pragma once

#include "gameplay/BasePerson.h"
#include "gameplay/SkinParts.h"

class AINameData;

class AI : public BasePerson {
  public:
    int CurrentIndex = 0;
    SkinParts Skin;
    // Its identity (name and country) from the name table; null before the first Init.
    const AINameData* Data = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Init() override;
    // The item's Value x the player's power track value (no double buff).
    float WeightReward() override;
    // A pause drawn between 0.3 and 0.5 s (the game's flows never call it).
    void RefreshWaitSpeed() override;
    void RefreshHat();
    void RefreshGlasses();
    void RefreshColor();
    void SwitchSpeed();

    // The food index for a battle: from the "battle_start" count `n`, the current world's
    // ItemIndex and CurrentItemIndex, and the table size; kept within the table.
    static int ChooseFoodIndex(int n, int itemIndex, int currentItemIndex, int itemCount);
    // The chance in percent of the fast pace after `n` started battles.
    static int FastPercent(int n);

  private:
    eng::Routine ISwitchSpeed(float delay);
};
