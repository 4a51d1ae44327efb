#include "tutorial/TutorialManager.h"

#include "engine/core/Engine.h"

bool TutorialManager::hasShow = false;

namespace {
const bool kResetRegistered = [] {
    eng::Engine::AddStaticReset([] { TutorialManager::hasShow = false; });
    return true;
}();
}  // namespace

void TutorialManager::GameFirstStartTutorial() {}

void TutorialManager::ShowBattleTutorial() {}

void TutorialManager::ShowSkinTutorial() {}
