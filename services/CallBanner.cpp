/*
 * Asks the bridge for a banner from two independent timers, a one-off coroutine and a counter in
 * Update.
 */
#include "services/CallBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "services/PZSDKManager.h"

ENG_REGISTER_COMPONENT(CallBanner);

void CallBanner::Deserialize(eng::FieldReader& r) {
    r.Read("time", time);
}

void CallBanner::Start() {
    StartCoroutine(IFirstBanner());
}

eng::Routine CallBanner::IFirstBanner() {
    // This wait leaves current alone: with time at 240, reloads come at about 10, 240 and 480 s.
    co_await eng::WaitForSeconds(10);
    Reload();
}

void CallBanner::Update() {
    current += eng::Time::deltaTime();
    if (current >= time) {
        Reload();
        current = 0;
    }
}

void CallBanner::Reload() {
    if (PZSDKManager::Instance) PZSDKManager::Instance->ShowBanner();
}
