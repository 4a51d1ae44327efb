// Messages from the publisher SDK on arbitrary text: parsed or refused, and delivered to the
// bridge object by both methods the SDK uses, with a frame run after each; the bridge acts on
// the known ones and ignores the rest without crashing.
#include <cstddef>
#include <cstdint>

#include "core/ToolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fuzz/FuzzSupport.h"
#include "services/Constants.h"
#include "services/Message.h"
#include "services/PZSDKManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = fuzz::SharedEngine();
    static PZSDKManager* bridge = [] {
        eng::GameObject* go = eng::GameObject::Create(Constants::BridgeObject);
        eng::GameObject::DontDestroyOnLoad(go);
        return go->AddComponent<PZSDKManager>();
    }();
    if (size == 0) return 0;
    const std::string text = fuzz::AsText(data + 1, size - 1);
    std::string error;
    std::optional<Message> m = Message::Parse(text, error);
    fuzz::Require(m.has_value() == error.empty(), "a message is read or refused with a reason");
    bridge->OnMessage(data[0] & 1 ? Constants::NativeCallGame : Constants::AndroidCallGame, text);
    engine.Tick(1.0 / 60.0);
    eng::Time::SetTimeScale(1);
    return 0;
}
