#include "tutorial/TutorialManager.h"

#include <memory>
#include <string>
#include <utility>

#include "core/ToolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/TutorialPanel.h"
#include "ui/BattleJoinPanel.h"
#include "ui/HighItemCom.h"
#include "ui/HighItemPanel.h"
#include "ui/MainPanel.h"
#include "ui/SkinPanel.h"
#include "ui/UIRoot.h"

bool TutorialManager::hasShow = false;

namespace {

const bool kResetRegistered = [] {
    eng::Engine::AddStaticReset([] { TutorialManager::hasShow = false; });
    return true;
}();

// The skin tutorial follows the battle tutorial after this many seconds of game time.
constexpr float kSkinTutorialDelay = 1;

MainPanel* Main() {
    return UIRoot::Opened<MainPanel>();
}

template <class T>
void Show(const eng::Ref<T>& element) {
    if (T* e = element.get()) e->gameObject()->SetActive(true);
}

template <class T>
eng::Transform* TransformOf(const eng::Ref<T>& element) {
    T* e = element.get();
    return e ? e->transform() : nullptr;
}

using Steps = TutorialPanel::Steps;

// A step on a control of the main panel.
eng::Transform* MainPanelElement(eng::Transform* (*pick)(MainPanel&)) {
    MainPanel* m = Main();
    return m ? pick(*m) : nullptr;
}

std::unique_ptr<BaseTutorial> Named(std::unique_ptr<BaseTutorial> step, std::string name) {
    step->Name = std::move(name);
    return step;
}

// A tap step on a user-interface target.
std::unique_ptr<BaseTutorial> Tap(TutorialPanel* panel, std::string name,
                                  ClickTutorial::TargetFn target, eng::Vec3 offset = {},
                                  std::function<void()> onComplete = {}, bool isRotate = false) {
    return Named(std::make_unique<ClickTutorial>(panel, true, offset, std::move(target),
                                                 Events::None, std::move(onComplete), isRotate),
                 std::move(name));
}

// A step that waits for `e`, without text.
std::unique_ptr<BaseTutorial> WaitFor(TutorialPanel* panel, std::string name, Events e) {
    return Named(std::make_unique<CustomTutorial>(panel, e), std::move(name));
}

// Opens the overlay; null (logged) when it cannot be opened.
TutorialPanel* OpenPanel(const char* tutorial) {
    TutorialPanel* panel = UIRoot::Inst ? UIRoot::Inst->Add<TutorialPanel>() : nullptr;
    if (!panel)
        eng::Log::Error("TutorialManager: the tutorial overlay could not be opened; the ", tutorial,
                        " tutorial is skipped");
    return panel;
}

// The player is on the main screen with the overlay on top of it; otherwise the tutorial first
// waits for the way back.
bool OnMainScreen() {
    return UIRoot::Inst && UIRoot::Inst->ChackIsMainPanel();
}

void CloseOverlay() {
    if (UIRoot::Inst) UIRoot::Inst->Close<TutorialPanel>();
}

// --- the ends of the tutorials: also reached when a step could not start, so each reveals
// --- everything its tutorial would have revealed.

void EndFirstStart() {
    CloseOverlay();
    if (MainPanel* m = Main()) {
        Show(m->SellBtn);
        Show(m->RankingListTra);
        Show(m->HighBtn);
        Show(m->NewItemBtn);
        Show(m->SettingButton);
    }
    TutorialManager::hasShow = false;
}

void EndBattle() {
    CloseOverlay();
    // (The battle button was shown when the tutorial began; the battle's end hides it for a while.)
    if (MainPanel* m = Main()) m->InitBuff();
    MaxADHandler::Inst()->RefreshInterstitialAD(false);
    if (MainPanel* m = Main()) {
        Show(m->UnlockADButton);
        Show(m->SkinBtn);
        Show(m->Record);
    }
    TutorialManager::hasShow = false;
    ToolManager::inst()->DoAction(kSkinTutorialDelay, [] { TutorialManager::ShowSkinTutorial(); });
}

void EndSkin() {
    // (The skin button was shown when the tutorial began.)
    CloseOverlay();
    TutorialManager::hasShow = false;
}

// --- targets of the panels the tutorials open on the way

// The button of the first upgrade row of the upgrade panel.
eng::Transform* FirstUpgradeButton() {
    HighItemPanel* upgrades = UIRoot::Opened<HighItemPanel>();
    if (!upgrades || upgrades->highItemComs.empty()) return nullptr;
    HighItemCom* row = upgrades->highItemComs.front().get();
    return row ? TransformOf(row->Btn) : nullptr;
}

// The Fight button of the battle entry panel; when it is found, the panel's Back button is hidden
// for good (the tutorial's battle is fought). Without a Fight button Back stays.
eng::Transform* BattleFightButton() {
    BattleJoinPanel* join = UIRoot::Opened<BattleJoinPanel>();
    eng::Transform* fight = join ? TransformOf(join->FightBtn) : nullptr;
    if (fight)
        if (eng::Button* back = join->BackBtn.get()) back->gameObject()->SetActive(false);
    return fight;
}

// The colour tab of the skin panel.
eng::Transform* SkinColorTab() {
    SkinPanel* skins = UIRoot::Opened<SkinPanel>();
    return skins ? TransformOf(skins->ColorBtn) : nullptr;
}

}  // namespace

void TutorialManager::GameFirstStartTutorial() {
    if (hasShow) return;
    hasShow = true;
    TutorialPanel* panel = OpenPanel("first-start");
    if (!panel) {
        EndFirstStart();
        return;
    }
    Steps steps;
    steps.push_back(Named(std::make_unique<ClickTutorial>(
                              panel, false, eng::Vec3{},
                              []() -> eng::Transform* {
                                  GameContral* gc = GameContral::Inst;
                                  return gc ? TransformOf(gc->Player) : nullptr;
                              },
                              Events::OnGet10Weight,
                              [] {
                                  if (MainPanel* m = Main()) Show(m->SellBtn);
                              }),
                          "first start 1: the player character"));
    steps.push_back(Tap(panel, "first start 2: the sell button", [] {
        return MainPanelElement([](MainPanel& m) { return TransformOf(m.SellBtn); });
    }));
    steps.push_back(Tap(
        panel, "first start 3: the next item's buy button",
        [] {
            return MainPanelElement(
                [](MainPanel& m) { return m.transform()->Find("Buttom/NextItem/Buy"); });
        },
        {},
        [] {
            if (MainPanel* m = Main()) Show(m->HighBtn);
            MainPanel::SetMoney(10);
        }));
    steps.push_back(
        Tap(panel, "first start 4: the upgrade button",
            [] { return MainPanelElement([](MainPanel& m) { return TransformOf(m.HighBtn); }); },
            {50, 0, 0}));
    steps.push_back(Tap(panel, "first start 5: the first upgrade", FirstUpgradeButton));
    panel->StartTutorial(std::move(steps), EndFirstStart);
}

void TutorialManager::ShowBattleTutorial() {
    if (hasShow) return;
    hasShow = true;
    TutorialPanel* panel = OpenPanel("battle");
    if (!panel) {
        EndBattle();
        return;
    }
    Steps steps;
    if (!OnMainScreen())
        steps.push_back(
            WaitFor(panel, "battle 0: back on the main screen", Events::OnBackMainPanel));
    if (MainPanel* m = Main()) Show(m->BattleBtn);
    steps.push_back(Tap(
        panel, "battle 1: the battle button",
        [] { return MainPanelElement([](MainPanel& m) { return TransformOf(m.BattleBtn); }); },
        {-50, 0, 0}, {}, true));
    steps.push_back(Tap(panel, "battle 2: the Fight button", BattleFightButton));
    steps.push_back(WaitFor(panel, "battle 3: the end of the battle", Events::OnFinishBattle));
    panel->StartTutorial(std::move(steps), EndBattle);
}

void TutorialManager::ShowSkinTutorial() {
    if (hasShow) return;
    hasShow = true;
    TutorialPanel* panel = OpenPanel("skin");
    if (!panel) {
        EndSkin();
        return;
    }
    Steps steps;
    if (!OnMainScreen())
        steps.push_back(WaitFor(panel, "skin 0: back on the main screen", Events::OnBackMainPanel));
    if (MainPanel* m = Main()) Show(m->SkinBtn);
    steps.push_back(Tap(panel, "skin 1: the skin button", [] {
        return MainPanelElement([](MainPanel& m) { return TransformOf(m.SkinBtn); });
    }));
    steps.push_back(Tap(panel, "skin 2: the colour tab", SkinColorTab));
    panel->StartTutorial(std::move(steps), EndSkin);
}
