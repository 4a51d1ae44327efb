/*
 * Splits the frame step between two independent timers, one for saving and one for the
 * OnTimeChange event. Update only passes the engine's delta on, so the timing rules sit in Advance
 * and work for a step from another caller.
 */
#include "gameplay/GameSupport.h"

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(GameSupport);

GameSupport* GameSupport::Inst = nullptr;

void GameSupport::Awake() {
    Inst = this;
}

void GameSupport::OnDestroy() {
    // Another instance may have taken over Inst by now, and its registration must survive this
    // object's destruction.
    if (Inst == this) Inst = nullptr;
}

void GameSupport::Init() {
    InitFinish = true;
}

void GameSupport::Save() {
    DataContral::SaveData();
}

void GameSupport::Update() {
    Advance(eng::Time::deltaTime());
}

void GameSupport::Advance(float delta) {
    SaveTimeValue += delta;
    if (SaveTimeValue > 60) {
        SaveTimeValue = 0;
        DataContral::SaveData();
    }
    UpdateTimeValue += delta;
    if (UpdateTimeValue >= 1) {
        UpdateTimeValue = 0;
        EvtDispatcher::Trigger(Events::OnTimeChange);
    }
}

void GameSupport::OnApplicationFocus(bool) {
    DataContral::SaveData();
}

void GameSupport::OnApplicationQuit() {
    DataContral::SaveData();
}
