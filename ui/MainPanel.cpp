#include "ui/MainPanel.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(MainPanel);

void MainPanel::SetMoney(float value) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) {
        eng::Log::Error("MainPanel.SetMoney: the player record is not loaded");
        return;
    }
    if (value > 0) data->Score += value;
    data->Money = std::max(data->Money + value, 0.0f);
    EvtDispatcher::Trigger(Events::OnMoneyChange);
}

void MainPanel::ShowKey(const eng::Vec3& /*startPos*/, int /*traNum*/) {
    SetMoney(0);
}
