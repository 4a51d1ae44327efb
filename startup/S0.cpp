/*
 * Brings the game from the boot scene into the world scene. Awake builds the services that must
 * outlive this scene, and Start begins reading the world scene ahead and launches the boot
 * coroutine. That coroutine waits in turn for the data, the ad handler and the isLoad flag before
 * it initialises the services and loads the world.
 */
#include "startup/S0.h"

#include "data/DataContral.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameSupport.h"
#include "gameplay/RankingListControl.h"
#include "gameplay/VFX.h"
#include "services/MaxADHandler.h"
#include "ui/LoadPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(S0);

namespace {
constexpr const char* kWorldScene = "S1";

// Builds the persistent service from its prefab unless it already exists.
void Ensure(bool exists, const char* prefab) {
    // The caller tests for the service, so returning to this scene does not build a second one.
    if (exists) return;
    eng::GameObject* go = eng::Engine::Current().resources().Instantiate(prefab);
    if (!go) {
        eng::Log::Error("S0: the service prefab ", prefab, " could not be built");
        return;
    }
    // Without this the service would be destroyed with the boot scene when the world scene loads.
    eng::GameObject::DontDestroyOnLoad(go);
}
}  // namespace

void S0::Deserialize(eng::FieldReader& fields) {
    fields.Read("isLoad", isLoad);
}

void S0::Awake() {
    Ensure(UIRoot::Inst != nullptr, "UIRoot");
    Ensure(VFX::pool.get() != nullptr, "Persistent/VFX");
    Ensure(GameSupport::Inst != nullptr, "Persistent/GameSupport");
    Ensure(RankingListControl::Inst != nullptr, "Persistent/RankingListControl");
}

void S0::Start() {
    // The world scene and its prefabs are read while the data and the ad timings load.
    eng::Engine::Current().scenes().ReadAhead(kWorldScene);
    StartCoroutine(IBoot());
}

eng::Routine S0::IBoot() {
    eng::Engine::Current().input().SetMultiTouchEnabled(false);
    if (UIRoot::Inst) UIRoot::Inst->Add<LoadPanel>();
    // Cleared before LoadData so that a callback arriving during the call itself is not lost.
    loaded_ = false;
    eng::Ref<S0> self(this);
    // The callback holds a Ref instead of `this`, so it does nothing if this object is gone by
    // then.
    DataContral::LoadData([self] {
        if (S0* s = self.get()) s->loaded_ = true;
    });
    co_await eng::WaitUntil([this] { return loaded_; });
    MaxADHandler::Inst()->Init();
    co_await eng::WaitUntil([] { return MaxADHandler::Inst()->IsInit(); });
    co_await eng::WaitUntil([this] { return FcmLoad(); });
    eng::Log::Debug("start");
    // Ensure only logs a failed prefab, so each service is tested again before use.
    if (RankingListControl::Inst) RankingListControl::Inst->Init();
    if (GameSupport::Inst) GameSupport::Inst->Init();
    eng::Engine::Current().scenes().LoadScene(kWorldScene);
    if (UIRoot::Inst) {
        UIRoot::Inst->Init();
        if (LoadPanel* load = UIRoot::Inst->Get<LoadPanel>()) load->Show(0.5f, nullptr);
    }
}
