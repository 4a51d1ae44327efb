// A fresh engine with small configuration tables, a default player record and the player model,
// installed in DataContral the way loading leaves them. Released with the engine.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "services/MaxADHandler.h"

class ModelFixture : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    GameConfigurations* tables = nullptr;
    PlayerData* data = nullptr;
    PlayerModel* model = nullptr;

    ModelFixture() {
        DataContral::ExcleData = std::make_unique<GameConfigurations>();
        tables = DataContral::ExcleData.get();
        DataContral::playerData = std::make_unique<PlayerData>();
        data = DataContral::playerData.get();
        data->InitDefault();
        BuildModel();
    }
    void BuildModel() {
        DataContral::Player = std::make_unique<PlayerModel>(*data);
        model = DataContral::Player.get();
    }
    // n levels for a track table: value = first + step * row, price = 100 * (row + 1).
    template <class Rows>
    static void FillTrack(Rows* rows, int n, float first, float step) {
        for (int i = 0; i < n; ++i) {
            auto* r = rows->Add();
            r->set_lv(i + 1);
            r->set_value(first + step * float(i));
            r->set_consume(100.0f * float(i + 1));
        }
    }
    void AddItem(const char* id, float unlockCoin, float value) {
        auto* item = tables->add_m_newitemdata();
        item->set_id(id);
        item->set_name(id);
        item->set_unlockcoin(unlockCoin);
        item->set_value(value);
    }
    void AddTask(float targetH, float reward) {
        auto* t = tables->add_m_highttaskdata();
        t->set_id(tables->m_highttaskdata_size());
        t->set_targeth(targetH);
        t->set_rewardvalue(reward);
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Tick(1.0 / 60.0);
    }
};
