// Events: the closed catalogue of announcements that travel through EvtDispatcher.
//
// The numeric values live only in memory (never stored or sent); 39 is not assigned. Every event
// is raised with an empty argument list: a listener reads what changed from the saved record, the
// models or the raiser.
#pragma once

#include <cstddef>
#include <string>

enum class Events {
    None = 0,
    RecordEvent = 1,
    OnSceneInit = 2,
    OnAppPause = 3,
    OnAppAwake = 4,
    OnAppQuit = 5,
    OnMeshChange = 6,
    OnPassingSecond = 7,
    OnTouchStart = 8,
    OnTouch = 9,
    OnTouchEnd = 10,
    OnTutorial = 11,
    OnTutorialFinish = 12,
    OnRefreshTaskUI = 13,
    OnCoinAnim = 14,
    OnNewActivateSkin = 15,
    OnGearActive = 16,
    OnGearMerge = 17,
    OnAccelerate = 18,
    OnRankingListUpdate = 19,
    OnBackMainPanel = 20,
    OnWeightChange = 21,
    OnStartEat = 22,
    OnGet10Weight = 23,
    OnFinishBattle = 24,
    OnKeyChange = 25,
    OnMoneyChange = 26,
    OnCoinChange = 27,
    OnPowerChange = 28,
    OnCamDistanceChange = 29,
    OnLvAdd = 30,
    OnTimeChange = 31,
    OnItemCreat = 32,
    OnOrderItemNumChange = 33,
    OnOrderTimeChange = 34,
    OnEnterHome = 35,
    OnHomeItemLvUp = 36,
    OnRewardADStateChange = 37,
    OnUnlockItem = 38,
    OnComplteHightTask = 40,
    OnHatChange = 41,
    OnInterstitialTimeChange = 42,
    OnFinishRewardVideo = 43,
    OnRewardVideoReady = 44,
    ChangeLanguage = 45,
};

// One past the largest value, for tables indexed by event.
inline constexpr std::size_t kEventCount = 46;

// The enumerator's name ("OnMoneyChange"); the number as text for a value outside the catalogue.
std::string EventName(Events e);
