// TutorialManager: the game's three scripted tutorials (first start, battle, skins), started by
// the game controller.
//
// This first part holds the entry points and the running flag the rest of the game reads; the
// scripts themselves (their steps, the overlay panel and the controls they reveal) are added with
// the tutorial framework, and until then starting one shows nothing.
#pragma once

class TutorialManager {
  public:
    TutorialManager() = delete;
    // A tutorial is being shown. Cleared when an engine is torn down.
    static bool hasShow;
    static bool IsShowTutorial() { return hasShow; }
    static void GameFirstStartTutorial();
    static void ShowBattleTutorial();
    static void ShowSkinTutorial();
};
