/*
 * Turns an event value into readable text, which EvtDispatcher puts in its error lines. EventName
 * uses the numeric value as an index into a fixed table and falls back to the number.
 */
#include "core/Events.h"

#include <array>

namespace {

// Entries are positional, so the order must follow the enum values. A shorter list still compiles
// and leaves null names at the end.
constexpr std::array<const char*, kEventCount> kNames = {
    "None",
    "RecordEvent",
    "OnSceneInit",
    "OnAppPause",
    "OnAppAwake",
    "OnAppQuit",
    "OnMeshChange",
    "OnPassingSecond",
    "OnTouchStart",
    "OnTouch",
    "OnTouchEnd",
    "OnTutorial",
    "OnTutorialFinish",
    "OnRefreshTaskUI",
    "OnCoinAnim",
    "OnNewActivateSkin",
    "OnGearActive",
    "OnGearMerge",
    "OnAccelerate",
    "OnRankingListUpdate",
    "OnBackMainPanel",
    "OnWeightChange",
    "OnStartEat",
    "OnGet10Weight",
    "OnFinishBattle",
    "OnKeyChange",
    "OnMoneyChange",
    "OnCoinChange",
    "OnPowerChange",
    "OnCamDistanceChange",
    "OnLvAdd",
    "OnTimeChange",
    "OnItemCreat",
    "OnOrderItemNumChange",
    "OnOrderTimeChange",
    "OnEnterHome",
    "OnHomeItemLvUp",
    "OnRewardADStateChange",
    "OnUnlockItem",
    nullptr,  // 39 is not assigned
    "OnComplteHightTask",
    "OnHatChange",
    "OnInterstitialTimeChange",
    "OnFinishRewardVideo",
    "OnRewardVideoReady",
    "ChangeLanguage",
};

}  // namespace

std::string EventName(Events e) {
    // A negative value becomes a huge index here, so the upper bound check rejects it too.
    auto i = static_cast<std::size_t>(e);
    if (i < kNames.size() && kNames[i]) return kNames[i];
    return std::to_string(static_cast<int>(e));
}
