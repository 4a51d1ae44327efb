#include "app/GameHooks.h"

#include "app/AdCheck.h"
#include "app/RecordPatch.h"
#include "app/SimulatedPublisherSdk.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/CameraControl.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerMember.h"
#include "gameplay/RankingListControl.h"
#include "gameplay/ShowPerson.h"
#include "services/Constants.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "startup/AntiAddictionSystem.h"
#include "startup/Loading.h"
#include "startup/UserInfo.h"
#include "tutorial/CamMoveTutorial.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/ShowInfoTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/BaseMoneyItem.h"
#include "ui/BattlePanel.h"
#include "ui/MoneyPanel.h"
#include "ui/ScrollRectBase.h"
#include "ui/UIRoot.h"
#include "ui/UnlockSkinPanel.h"

namespace app {
namespace {

// "debug.prefab": a prefab kept as a persistent object for console scenarios ("Debug/AdCheck").
void InstantiateDebugPrefab(eng::Engine& e) {
    std::string path = e.settings().GetString("debug.prefab");
    if (path.empty()) return;
    eng::GameObject* go = e.resources().Instantiate(path);
    if (!go) {
        eng::Log::Error("boot: debug.prefab ", path, " could not be instantiated");
        return;
    }
    eng::GameObject::DontDestroyOnLoad(go);
}

// The start-up flow and the compliance overlay as the player sees them.
void FillStartupState(eng::Engine& e, nlohmann::json& s) {
    s["startup"] = {{"FirstPlay", e.prefs().GetInt(UserInfo::kFirstPlayKey, 0)},
                    {"StartLoad", Loading::StartLoad}};
    const AntiAddictionSystem* o = AntiAddictionSystem::Inst;
    if (!o) {
        s["compliance"] = nullptr;
        return;
    }
    auto shown = [](const eng::GameObject* go) { return go && go->activeInHierarchy(); };
    bool alert = shown(o->alertmask.get());
    s["compliance"] = {
        {"shown", shown(o->gameObject())},
        {"form", shown(o->mask.get())},
        {"alert", alert && o->alertText && shown(o->alertText->gameObject())
                      ? nlohmann::json(o->alertText->text())
                      : nlohmann::json(nullptr)},
        {"notice", alert && o->notAdultAlertText1 && shown(o->notAdultAlertText1->gameObject())},
        {"retry", o->retry},
        {"verified", e.prefs().GetInt(AntiAddictionSystem::kVerifiedKey, 0) == 1}};
}

// The world as the console sees it: the player character's weight, height and shape, the camera,
// the running buffs and the player's ranking entry.
void FillWorldState(nlohmann::json& s) {
    const GameContral* gc = GameContral::Inst;
    const Player* player = gc ? gc->Player.get() : nullptr;
    s["weight"] = player ? nlohmann::json(player->Weight()) : nlohmann::json(nullptr);
    s["hight"] = player ? nlohmann::json(player->Hight()) : nlohmann::json(nullptr);
    s["shape"] =
        player ? nlohmann::json{{"X", player->X}, {"Y", player->Y}} : nlohmann::json(nullptr);
    const CameraControl* cam = CameraControl::Inst;
    if (cam) {
        eng::Vec3 p = cam->transform()->localPosition();
        s["camera"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    } else {
        s["camera"] = nullptr;
    }
    nlohmann::json buffs = nlohmann::json::array();
    for (const auto& b : BuffMgr::Inst().allbuffs)
        buffs.push_back({{"name", b->Name}, {"remaining", b->startTime}, {"paused", b->isPause}});
    s["buffs"] = buffs;
    const RankingListControl* ranking = RankingListControl::Inst;
    if (ranking && ranking->playerMember) {
        s["rank"] = {{"rank", ranking->playerMember->Rank()},
                     {"State", ranking->playerMember->State}};
    } else {
        s["rank"] = nullptr;
    }
}

// The position of the one shown child of `parent` (a character's hats or glasses), -1 when none.
int ShownChild(const eng::Transform* parent) {
    if (!parent) return -1;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->activeSelf()) return i;
    return -1;
}

// The battle as the console sees it: the opponent (its weight and the hat and glasses it wears,
// while one is set up) and the open battle panel's race and result.
void FillBattleState(nlohmann::json& s) {
    const GameContral* gc = GameContral::Inst;
    const AI* ai = gc ? gc->AI.get() : nullptr;
    s["opponent"] = ai ? nlohmann::json{{"weight", ai->Weight()},
                                        {"hat", ShownChild(ai->Skin.Hats.get())},
                                        {"glasses", ShownChild(ai->Skin.Glasses.get())}}
                       : nlohmann::json(nullptr);
    const BattlePanel* b = UIRoot::Opened<BattlePanel>();
    s["battle"] = b ? nlohmann::json{{"Time", b->Time},
                                     {"IsWin", b->IsWin},
                                     {"RewardNum", b->RewardNum},
                                     {"FreeBuffName", b->FreeBuffName},
                                     {"IsFinish", b->IsFinish}}
                    : nlohmann::json(nullptr);
}

// The open food shop as the console sees it: the page shown and each entry's state (0 eaten,
// 1 owned, 2 on sale, 3 locked); null while the shop is closed. Its entries sit below
// "Root/Scroll View", a path the console cannot spell.
void FillShopState(nlohmann::json& s) {
    MoneyPanel* shop = UIRoot::Opened<MoneyPanel>();
    if (!shop) {
        s["shop"] = nullptr;
        return;
    }
    nlohmann::json states = nlohmann::json::array();
    for (const auto& item : shop->MoneyItemList) states.push_back(item ? item->State() : -1);
    const ScrollRectBase* scroll = shop->scrollRectBase.get();
    s["shop"] = {{"page", scroll ? scroll->currentPage : 0}, {"states", states}};
}

// The skins as the console sees them: what the player's character and the showcase wear (the
// shown hat and glasses, -1 for none, and whether the default hat shows), how far the showcase is
// turned, and the open carousel's spin.
void FillSkinState(nlohmann::json& s) {
    const GameContral* gc = GameContral::Inst;
    auto worn = [](const SkinParts& p) {
        const eng::Transform* d = p.DefultHat.get();
        return nlohmann::json{{"hat", ShownChild(p.Hats.get())},
                              {"glasses", ShownChild(p.Glasses.get())},
                              {"defaultHat", d && d->gameObject()->activeSelf()}};
    };
    const Player* player = gc ? gc->Player.get() : nullptr;
    const ShowPerson* show = gc ? gc->ShowPerson.get() : nullptr;
    const UnlockSkinPanel* c = UIRoot::Opened<UnlockSkinPanel>();
    s["skins"] = {
        {"player", player ? worn(player->Skin) : nlohmann::json(nullptr)},
        {"showcase", show ? worn(show->Skin) : nlohmann::json(nullptr)},
        // The showcase's turn about its up axis, in degrees (0 facing front).
        {"showcaseYaw",
         show && show->PlayerTra ? nlohmann::json(show->PlayerTra->eulerAngles().y) : nullptr},
        {"carousel", c ? nlohmann::json{{"Scale", c->Scale},
                                        {"IsStartSelect", c->IsStartSelect},
                                        {"IsFinish", c->IsFinish},
                                        {"CurrentIndex", c->CurrentIndex}}
                       : nlohmann::json(nullptr)}};
}

// The open panels of the interface root, by class name.
std::vector<BasePanel*> OpenPanels() {
    std::vector<BasePanel*> out;
    if (UIRoot::Inst)
        for (const auto& ref : UIRoot::Inst->m_currentUI)
            if (BasePanel* p = ref.get(); p && !p->IsDestroyRequested()) out.push_back(p);
    return out;
}

// A console PATH for `t`: the class name of the open panel it belongs to and the child path below
// it, or else its path from its root object.
std::string ConsolePath(const eng::Transform* t) {
    for (BasePanel* p : OpenPanels()) {
        const eng::Transform* panel = p->transform();
        if (!t->IsChildOf(panel)) continue;
        std::string rest;
        for (const eng::Transform* c = t; c != panel; c = c->parent())
            rest = rest.empty() ? c->gameObject()->name() : c->gameObject()->name() + "/" + rest;
        std::string path = UIRoot::ClassName(typeid(*p));
        return rest.empty() ? path : path + "/" + rest;
    }
    return t->GetPath();
}

// The tutorial as the player sees it: whether one is shown (hasShow), the number of the step its
// overlay plays (from 1; null while no list plays) and what that step shows (`tutorialTarget`):
//   {"kind": "tap"}    a control to tap: "path" (for `click`), "active" (it may still be hidden,
//                      as the entry panel's Fight is while it searches)
//   {"kind": "world"}  a character pointed at behind the blocker: "path"; taps anywhere eat, the
//                      step waits for "event"
//   {"kind": "wait"}   nothing pointed at: the screen is free, the step waits for "event"
//   {"kind": "info"}   the info box: "path" of its background to tap
//   {"kind": "camera"} / {"kind": "condition"}  nothing to do but wait
void FillTutorialState(nlohmann::json& s) {
    s["tutorial"] = TutorialManager::hasShow;
    TutorialPanel* overlay = UIRoot::Opened<TutorialPanel>();
    BaseTutorial* step = overlay && overlay->isPlaying ? overlay->currentTutorial : nullptr;
    s["tutorialStep"] = step ? nlohmann::json(overlay->index + 1) : nlohmann::json(nullptr);
    if (!step) {
        s["tutorialTarget"] = nullptr;
        return;
    }
    nlohmann::json t = {{"path", nullptr}, {"event", nullptr}};
    auto eventName = [](Events e) {
        return e == Events::None ? nlohmann::json(nullptr) : nlohmann::json(EventName(e));
    };
    if (auto* click = dynamic_cast<ClickTutorial*>(step)) {
        t["kind"] = click->IsUI ? "tap" : "world";
        t["event"] = eventName(click->evt);
        if (const eng::Transform* target = click->ClickTarget.get()) {
            t["path"] = ConsolePath(target);
            t["active"] = target->gameObject()->activeInHierarchy();
        }
    } else if (auto* custom = dynamic_cast<CustomTutorial*>(step)) {
        t["kind"] = "wait";
        t["event"] = eventName(custom->evt);
    } else if (dynamic_cast<ShowInfoTutorial*>(step)) {
        t["kind"] = "info";
        if (const eng::Transform* box = overlay->InfoRoot.get())
            if (const eng::Transform* back = box->Find("BackGround")) t["path"] = ConsolePath(back);
    } else if (dynamic_cast<CamMoveTutorial*>(step)) {
        t["kind"] = "camera";
    } else {
        t["kind"] = "condition";
    }
    s["tutorialTarget"] = t;
}

// Adds every shown button at or below `t` (console path `path`) that lies on a screen canvas.
// `path` is one buffer for the whole walk: each child appends its name and takes it off again.
void CollectButtons(eng::Engine& e, eng::Transform* t, std::string& path, nlohmann::json& out) {
    eng::GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (auto* button = go->GetComponent<eng::Button>()) {
        eng::Canvas* canvas = eng::Canvas::Of(go);
        auto* rect = eng::RectTransform::From(t);
        if (rect && canvas && canvas->rootCanvas() &&
            canvas->rootCanvas()->renderMode() != eng::RenderMode::WorldSpace) {
            eng::Vec2 p = eng::RectTransformUtility::ScreenCenterOf(rect);
            out.push_back({{"path", path},
                           {"x", std::lround(p.x)},
                           {"y", std::lround(e.screenHeight() - p.y)},
                           {"interactable", button->IsInteractable()}});
        }
    }
    const size_t length = path.size();
    for (int i = 0; i < t->childCount(); ++i) {
        eng::Transform* child = t->GetChild(i);
        path += '/';
        path += child->gameObject()->name();
        CollectButtons(e, child, path, out);
        path.resize(length);
    }
}

// The buttons a player sees: every shown button of a screen canvas, by console path (an open
// panel's class name or a root object's name, then the child path), with its centre in console
// coordinates (origin at the top-left corner) and whether it takes a click now. A path with a
// space, which `click` cannot spell, is tapped at its position.
nlohmann::json ShownButtons(eng::Engine& e, const std::vector<BasePanel*>& panels) {
    nlohmann::json out = nlohmann::json::array();
    std::string path;
    for (BasePanel* p : panels) {
        path = UIRoot::ClassName(typeid(*p));
        CollectButtons(e, p->transform(), path, out);
    }
    const eng::GameObject* uiRoot = UIRoot::Inst ? UIRoot::Inst->gameObject() : nullptr;
    for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()}) {
        for (eng::GameObject* root : scene->GetRootGameObjects()) {
            if (root == uiRoot) continue;
            path = root->name();
            CollectButtons(e, root->transform(), path, out);
        }
    }
    return out;
}

}  // namespace

GameHooks CreateGameHooks() {
    AdCheck::Register();
    RecordPatch::Register();
    GameHooks h;
    // Until the entry scene takes over: the simulated publisher SDK and its bridge object, then
    // the boot scene, which builds the long-lived services, loads the data and goes on to the
    // world.
    h.boot = [](eng::Engine& e) {
        // The entry scene, the sprite files, the texts and the game's tables are read while the
        // SDK and the debug prefab are set up.
        e.scenes().ReadAhead("Entry");
        e.resources().ReadAheadSprites();
        e.localization().ReadAhead();
        DataContral::ReadAhead();
        SimulatedPublisherSdk::Install(e);
        InstantiateDebugPrefab(e);
        // The entry scene carries the bridge; it goes on to the boot scene "S0".
        e.scenes().LoadSceneNow("Entry");
    };
    h.storageLost = [](eng::Engine&) { DataContral::ToastCannotSave(); };
    h.fillState = [](eng::Engine& e, nlohmann::json& s) {
        PlayerData* data = DataContral::playerData.get();
        s["player"] = data ? data->ToJson() : nlohmann::json(nullptr);
        s["world"] = data ? data->CurrentWorld().ToJson() : nlohmann::json(nullptr);
        // Read without creating the scheduler: a query must not change the game.
        eng::GameObject* adsObject = e.FindRootObject("MaxADHandler");
        MaxADHandler* ads = adsObject ? adsObject->GetComponent<MaxADHandler>() : nullptr;
        s["ad"] = ads ? nlohmann::json{{"TimeValue", ads->TimeValue()},
                                       {"MaxTime", ads->MaxTime()},
                                       {"IsPause", ads->IsPause}}
                      : nlohmann::json(nullptr);
        FillStartupState(e, s);
        FillWorldState(s);
        FillBattleState(s);
        FillShopState(s);
        FillSkinState(s);
        // Offers waiting in the popup queue for the main screen.
        s["popups"] = UIRoot::Inst ? UIRoot::Inst->BackEvts.size() : 0;
        FillTutorialState(s);
        s["buttons"] = ShownButtons(e, OpenPanels());
    };
    h.openPanels = [] {
        std::vector<std::string> names;
        for (BasePanel* p : OpenPanels()) names.push_back(UIRoot::ClassName(typeid(*p)));
        return names;
    };
    h.findPanel = [](const std::string& name) -> eng::Transform* {
        for (BasePanel* p : OpenPanels())
            if (UIRoot::ClassName(typeid(*p)) == name) return p->transform();
        return nullptr;
    };
    h.sdkMessage = [](const std::string& msg) {
        eng::Engine& e = eng::Engine::Current();
        if (!e.FindRootObject(Constants::BridgeObject)) return false;
        e.javaBridge().SendMessage(Constants::BridgeObject, Constants::AndroidCallGame, msg);
        return true;
    };
    h.grantReward = [] {
        return SimulatedPublisherSdk::Inst && SimulatedPublisherSdk::Inst->GrantReward();
    };
    h.takeEvents = [] { return MaxADHandler::TakeEvents(); };
    return h;
}

}  // namespace app
