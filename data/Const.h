// Const: the game's fixed tuning values. Designer numbers that change with balancing live in the
// configuration tables instead; these never change while the game runs.
#pragma once

#include <string>

struct Const {
    // Seconds of play between interstitials: the ad timer's maximum and its threshold.
    static constexpr int ADMaxTime = 75;
    // Seconds each battle buff lasts.
    static constexpr int BattleTime = 25;
    // Seconds in which the eating-progress bar fills when an item is started.
    static constexpr float EatTime = 0.5f;
    // Number of food items; indices run from 0 to MaxItemNum - 1.
    static constexpr int MaxItemNum = 51;
    // Seconds between two advances of the ranking rivals (strictly exceeded).
    static constexpr float AIUpdateTime = 30.0f;
    // Keys needed, and spent, to unlock a random new skin.
    static constexpr int UnlockSkinMoney = 10;
    // Keys granted for a rewarded video watched from the skin panel.
    static constexpr int ADRewardKey = 5;
    // Keys for winning a battle (the double-reward ad grants twice this).
    static constexpr int WinRewardKeyNum = 1;
    // Factor on a character's height fraction (body height and camera distance).
    static constexpr float PlayerScale = 1.0f;
    // Unit word written after weight numbers.
    static constexpr const char* WeightUnit = "kgs";

    // Addresses of the terms-of-service and privacy-policy sections of the maker's legal page,
    // from the deployment settings "legal.terms_url" and "legal.policy_url" of the current
    // engine; empty when not configured.
    static std::string TermsURL();
    static std::string PolicyURL();

    static constexpr const char* kTermsUrlKey = "legal.terms_url";
    static constexpr const char* kPolicyUrlKey = "legal.policy_url";
};
