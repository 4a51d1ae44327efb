// TutorialManager: the game's three scripted tutorials, started by the game controller.
//
//   first start  eat until the weight is exactly 10 (taps on the screen speed it up), sell, buy
//                the next food item (10 money are added), open the upgrades, buy one; then the
//                ranking snippet, the upgrade, food-shop and settings buttons are shown.
//   battle       (after a wait for the main screen when another panel is open) the battle button,
//                Fight on the entry panel (its Back button hidden for that panel), then the end of
//                the battle; then the buff offers and the interstitial countdown start, the
//                free-item, skin and record buttons are shown, and one second later the skin
//                tutorial runs.
//   skin         (the same optional wait) the skin button, then the skin panel's colour tab.
//
// Each opens the overlay panel (UIRoot::Add<TutorialPanel>), plays its list and, when the list is
// done, closes the overlay, reveals the controls it kept hidden and clears hasShow. Targets are
// looked up when their step starts. A step whose target cannot be found ends its tutorial the same
// way (the overlay's log line names the step), so every control the tutorial would reveal is
// revealed and the game stays playable.
//
// hasShow: a tutorial is being shown. While it is set every request returns at once, dropped, not
// queued (the game controller has already cleared the saved flag of a dropped tutorial, so it is
// not offered again).
#pragma once

class TutorialManager {
  public:
    TutorialManager() = delete;
    // A tutorial is being shown. Cleared when an engine is torn down.
    static bool hasShow;
    static bool IsShowTutorial() { return hasShow; }
    static void GameFirstStartTutorial();
    // Plays the battle tutorial, then schedules the skin tutorial.
    static void ShowBattleTutorial();
    static void ShowSkinTutorial();
};
