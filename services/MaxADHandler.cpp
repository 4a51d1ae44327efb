#include "services/MaxADHandler.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(MaxADHandler);

MaxADHandler* MaxADHandler::inst_ = nullptr;

namespace {

// Events reported in this engine's run and not yet taken by the console.
std::vector<nlohmann::json>& Recorded() {
    static std::vector<nlohmann::json> events;
    static const bool resetRegistered = [] {
        eng::Engine::AddStaticReset([] { Recorded().clear(); });
        return true;
    }();
    (void)resetRegistered;
    return events;
}

}  // namespace

MaxADHandler* MaxADHandler::Inst() {
    if (inst_) return inst_;
    eng::GameObject* go = eng::GameObject::Create("MaxADHandler");
    eng::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<MaxADHandler>();  // Awake sets inst_
    return inst_;
}

void MaxADHandler::Awake() {
    inst_ = this;
}

void MaxADHandler::OnDestroy() {
    if (inst_ == this) inst_ = nullptr;
}

void MaxADHandler::SendEvent(const std::string& message, const nlohmann::json& parameters) {
    nlohmann::json event = {
        {"name", message},
        {"params", parameters.is_object() ? parameters : nlohmann::json::object()}};
    eng::Log::Debug("SendEvent ", message, " ", event["params"].dump());
    const auto& dir = eng::Engine::Current().dataDir();
    if (!dir.empty()) {
        std::ofstream out(dir / "analytics.jsonl", std::ios::app);
        if (out) out << event.dump() << '\n';
        if (!out) eng::Log::Error("MaxADHandler: analytics.jsonl could not be written");
    }
    Recorded().push_back(std::move(event));
}

nlohmann::json MaxADHandler::TakeEvents() {
    nlohmann::json events = nlohmann::json::array();
    for (auto& e : Recorded()) events.push_back(std::move(e));
    Recorded().clear();
    return events;
}
