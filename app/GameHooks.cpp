#include "app/GameHooks.h"

#include "app/AdCheck.h"
#include "app/RecordPatch.h"
#include "app/SimulatedPublisherSdk.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "gameplay/GameSupport.h"
#include "services/Constants.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "startup/AntiAddictionSystem.h"
#include "startup/Loading.h"
#include "startup/UserInfo.h"

namespace app {
namespace {

// The publisher-SDK bridge: a persistent object of the entry scene. Until that scene exists the
// boot instantiates its prefab.
void EnsureSdkBridge(eng::Engine& e) {
    if (e.FindRootObject(Constants::BridgeObject)) return;
    if (!e.resources().Instantiate("Services/PZSDKManager"))
        eng::Log::Error("boot: the prefab Services/PZSDKManager could not be instantiated");
}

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

}  // namespace

GameHooks CreateGameHooks() {
    AdCheck::Register();
    RecordPatch::Register();
    GameHooks h;
    // Until the start-up scenes exist: the simulated publisher SDK and its bridge object; load
    // the tables and the saved record, and start the ad scheduler and the autosave service on
    // their persistent objects once they are in.
    h.boot = [](eng::Engine& e) {
        SimulatedPublisherSdk::Install(e);
        EnsureSdkBridge(e);
        eng::GameObject* support = eng::GameObject::Create("GameSupport");
        eng::GameObject::DontDestroyOnLoad(support);
        support->AddComponent<GameSupport>();
        DataContral::LoadData([] {
            MaxADHandler::Inst()->Init();
            if (GameSupport::Inst) GameSupport::Inst->Init();
        });
        InstantiateDebugPrefab(e);
    };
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
