#include "app/GameHooks.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameSupport.h"
#include "services/MaxADHandler.h"

namespace app {

GameHooks CreateGameHooks() {
    GameHooks h;
    // Until the start-up scenes exist: load the tables and the saved record, and start the
    // autosave service on its persistent object once they are in.
    h.boot = [](eng::Engine&) {
        eng::GameObject* support = eng::GameObject::Create("GameSupport");
        eng::GameObject::DontDestroyOnLoad(support);
        support->AddComponent<GameSupport>();
        DataContral::LoadData([] {
            if (GameSupport::Inst) GameSupport::Inst->Init();
        });
    };
    h.fillState = [](eng::Engine&, nlohmann::json& s) {
        PlayerData* data = DataContral::playerData.get();
        s["player"] = data ? data->ToJson() : nlohmann::json(nullptr);
        s["world"] = data ? data->CurrentWorld().ToJson() : nlohmann::json(nullptr);
    };
    h.takeEvents = [] { return MaxADHandler::TakeEvents(); };
    return h;
}

}  // namespace app
