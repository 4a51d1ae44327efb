#include "ui/UIRoot.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"

ENG_REGISTER_COMPONENT(UIRoot);

UIRoot* UIRoot::Inst = nullptr;

void UIRoot::Awake() {
    Inst = this;
    eng::GameObject::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    Root = transform()->Find("Root");
    if (!Root) Root = transform();
}

void UIRoot::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

namespace {

// `v` with at least `digits` digits (zeros in front), the sign before them.
std::string Padded(long long v, int digits) {
    std::string d = std::to_string(v < 0 ? -v : v);
    if (int(d.size()) < digits) d.insert(0, size_t(digits) - d.size(), '0');
    return v < 0 ? "-" + d : d;
}

}  // namespace

std::string UIRoot::GetTimeStr(float s, bool remainMS) {
    long long days = (long long)(s / 86400.0f);
    s -= float(days) * 86400.0f;
    long long hours = (long long)(s / 3600.0f);
    s -= float(hours) * 3600.0f;
    long long minutes = (long long)(s / 60.0f);
    float seconds = s - float(minutes) * 60.0f;
    long long rounded = std::llround(seconds);  // halves away from zero

    std::string text;
    if (days > 0) text += Padded(days, 2) + ":";
    if (days > 0 || hours > 0) text += Padded(hours, 2) + ":";
    text += Padded(minutes, 2) + ":";
    if (remainMS) {
        std::string d = Padded(rounded, 4);
        text += d.substr(0, d.size() - 2) + ":" + d.substr(d.size() - 2);
    } else {
        text += Padded(rounded, 2);
    }
    return text;
}

std::string UIRoot::ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

BasePanel* UIRoot::Find(const std::type_info& type) {
    for (const auto& ref : m_currentUI) {
        BasePanel* p = ref.get();
        if (p && !p->IsDestroyRequested() && typeid(*p) == type) return p;
    }
    return nullptr;
}

BasePanel* UIRoot::Open(const std::type_info& type) {
    const std::string name = ClassName(type);
    eng::GameObject* go = eng::Engine::Current().resources().Instantiate("UI/" + name, Root);
    if (!go) {
        eng::Log::Error("UIRoot.Add: no layout UI/", name);
        return nullptr;
    }
    BasePanel* panel = nullptr;
    for (const auto& c : go->components()) {
        auto* p = dynamic_cast<BasePanel*>(c.get());
        if (p && typeid(*p) == type) panel = p;
    }
    if (!panel) {
        eng::Log::Error("UIRoot.Add: the layout UI/", name, " has no ", name, " component");
        eng::GameObject::Destroy(go);
        return nullptr;
    }
    if (panel->GetCurrentSortLayer() == -1) {
        currentUILayer += 2;
        panel->SetCurrentSortLayer(currentUILayer);
    }
    go->SetLayer(gameObject()->layer());
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale(1);
    m_currentUI.emplace_back(panel);
    panel->Init();
    panel->Show();
    return panel;
}

void UIRoot::CloseType(const std::type_info& type) {
    for (auto it = m_currentUI.begin(); it != m_currentUI.end(); ++it) {
        BasePanel* p = it->get();
        if (!p || p->IsDestroyRequested() || typeid(*p) != type) continue;
        m_currentUI.erase(it);
        p->Destroy();
        return;
    }
}
