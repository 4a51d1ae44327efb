// The main panel on the shipped layout, over small configuration tables and a default player
// record, in the main scene: the interface root, the effect pool and a bare game controller (no
// characters), the way the world scene leaves them. Released with the engine.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContral.h"
#include "tests/engine/storage/TempDir.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

class MainPanelFixture : public ::testing::Test {
  protected:
    eng::Log::Capture log_;
    test::TempDir data_dir_;
    std::unique_ptr<eng::Engine> engine_;
    GameConfigurations* tables = nullptr;
    PlayerData* data = nullptr;
    MainPanel* panel = nullptr;

    MainPanelFixture() {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.dataDir = data_dir_.path();
        engine_ = std::make_unique<eng::Engine>(cfg);
        DataContral::ExcleData = std::make_unique<GameConfigurations>();
        tables = DataContral::ExcleData.get();
        // The 51 shipped food items by name (their icons and names exist); item i weighs i + 1 a
        // bite and costs 100 x i.
        std::ifstream rows(std::string(MUNCHORA_CONTENT_DIR) + "/tables/NewItemData.tsv");
        std::string row;
        for (int i = 0; i < 51 && std::getline(rows, row);) {
            if (row.rfind("//", 0) == 0 || row.empty()) continue;
            const std::string id = row.substr(0, row.find('\t'));
            auto* item = tables->add_m_newitemdata();
            item->set_id(id);
            item->set_name(id);
            item->set_value(float(i + 1));
            item->set_unlockcoin(100.0f * float(i));
            ++i;
        }
        auto* task = tables->add_m_highttaskdata();
        task->set_id(1);
        task->set_targeth(20);
        task->set_rewardvalue(1.5f);
        DataContral::playerData = std::make_unique<PlayerData>();
        data = DataContral::playerData.get();
        data->InitDefault();
        data->ShowNewPlayerTutorial = false;
        data->ShowBattleTutorial = false;
        DataContral::Player = std::make_unique<PlayerModel>(*data);

        engine_->ReplaceActiveScene("S1");
        engine_->resources().Instantiate("UIRoot");
        engine_->resources().Instantiate("Persistent/VFX");
        eng::GameObject::Create("GameContral")->AddComponent<GameContral>();
    }
    ~MainPanelFixture() override { engine_.reset(); }

    eng::Engine& engine() { return *engine_; }
    UIRoot* root() { return UIRoot::Inst; }
    MainPanel* Open() {
        panel = root()->Add<MainPanel>();
        return panel;
    }
    void Frame() { engine_->Tick(1.0 / 60.0); }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) Frame();
    }
    // Shown in the hierarchy, by the panel's child path.
    bool Shown(const std::string& path) {
        eng::Transform* t = panel->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        eng::Transform* t = panel->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    bool Interactable(const std::string& path) {
        eng::Transform* t = panel->transform()->Find(path);
        auto* b = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
        return b && b->interactable();
    }
};
