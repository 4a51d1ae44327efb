/*
 * Shows whether a rewarded video is ready and runs one on request. The look follows the handler's
 * state through an event, and is also refreshed when the button is enabled and after a video. A
 * request reports two analytics events, then hands over to the handler, whose result comes back
 * through a callback.
 */
#include "services/ADButton.h"

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"

ENG_REGISTER_COMPONENT(ADButton);

namespace {

eng::GameObject* Child(const eng::Behaviour& owner, const char* path) {
    eng::Transform* t = owner.transform()->Find(path);
    if (!t)
        eng::Log::Error("ADButton: ", owner.transform()->GetPath(), " has no child \"", path, "\"");
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void ADButton::Awake() {
    Btn = GetComponent<eng::Button>();
    Active = Child(*this, "Active");
    UnActive = Child(*this, "UnActive");
}

void ADButton::Start() {
    EvtDispatcher::AddListener(Events::OnRewardADStateChange,
                               EvtListener::Bind(this, &ADButton::OnRewardADStateChange));
    subscribed_ = true;
    // The event reports only later changes, so the present state is read once here.
    OnRewardADStateChange();
}

void ADButton::OnEnable() {
    // Catches up with the current state each time the button is shown again.
    OnRewardADStateChange();
}

void ADButton::OnDestroy() {
    // An object destroyed before Start ran has no listener to remove. The same object and method
    // are bound as in Start, so that the removal names the same listener.
    if (subscribed_)
        EvtDispatcher::RemoveListener(Events::OnRewardADStateChange,
                                      EvtListener::Bind(this, &ADButton::OnRewardADStateChange));
}

void ADButton::OnRewardADStateChange() {
    bool ready = MaxADHandler::Inst()->IsRewardADReady();
    // Exactly one of the two children is on at a time, provided both were found.
    if (eng::GameObject* a = Active.get()) a->SetActive(ready);
    if (eng::GameObject* u = UnActive.get()) u->SetActive(!ready);
}

void ADButton::ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb) {
    MaxADHandler* ads = MaxADHandler::Inst();
    int connection = ads->ConnectionState();
    // Readiness only changes the reported result here; the video is requested either way.
    ads->SendEvent("video_ads_available",
                   {{"ad_type", "rewarded"},
                    {"placement", evtName},
                    {"result", ads->IsRewardADReady() ? "success" : "not_available"},
                    {"connection", connection}});
    ads->SendEvent("video_ads_started", {{"ad_type", "rewarded"},
                                         {"placement", evtName},
                                         {"result", "start"},
                                         {"connection", ads->ConnectionState()}});
    // The button may be gone (its panel closed) by the time the reward comes.
    eng::Ref<ADButton> self(this);
    // The callback holds its own copy of cb and a reference to the button that turns null with it,
    // so the caller still gets the result after the panel is gone.
    ads->ShowVideo(evtName, [self, cb = std::move(cb)](bool t) {
        // The event goes out before the caller's callback, and only when the result is true; cb
        // hears of both outcomes.
        if (t) EvtDispatcher::Trigger(Events::OnFinishRewardVideo);
        if (cb) cb(t);
        if (ADButton* b = self.get()) b->OnRewardADStateChange();
    });
}
