// A fresh engine on the shipped content (character prefabs, animator, layouts, scenes) with small
// designer tables, a default player record and the player model installed the way loading leaves
// them. Characters are built from the shipped prefabs; LoadWorld builds the world scene "S1" with
// the persistent interface root and effect pool.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

class WorldFixture : public ::testing::Test {
  protected:
    eng::Log::Capture log;                        // before the engine: its teardown may still log
    std::vector<std::shared_ptr<int>> counters_;  // outlive the engine's listeners
    eng::Engine engine{Config()};
    GameConfigurations* tables = nullptr;
    PlayerData* data = nullptr;
    PlayerModel* model = nullptr;

    static eng::EngineConfig Config() {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.seed = 7;
        return cfg;
    }

    WorldFixture() {
        DataContral::ExcleData = std::make_unique<GameConfigurations>();
        tables = DataContral::ExcleData.get();
        // Food items named as the shipped food models: bites of 1, 2, 3, 5, 8.
        const char* names[] = {"Apple", "Banana", "Cookie", "Donut", "Corn"};
        const float values[] = {1, 2, 3, 5, 8};
        for (int i = 0; i < 5; ++i) {
            auto* item = tables->add_m_newitemdata();
            item->set_id(names[i]);
            item->set_name(names[i]);
            item->set_unlockcoin(i == 0 ? 0 : 10.0f * float(i));
            item->set_value(values[i]);
        }
        // Machine pauses 1 s, 0.5 s; power 1, 2.
        for (int i = 0; i < 2; ++i) {
            auto* m = tables->add_m_conveyordata();
            m->set_lv(i + 1);
            m->set_value(i == 0 ? 1.0f : 0.5f);
            m->set_consume(10);
            auto* p = tables->add_m_uppowerdata();
            p->set_lv(i + 1);
            p->set_value(float(i + 1));
            p->set_consume(10);
        }
        for (int i = 0; i < 12; ++i) {
            auto* n = tables->add_m_ainamedata();
            n->set_id(i + 1);
            n->set_name("Rival" + std::to_string(i + 1));
            n->set_countryindex(i % 10);
        }
        for (int i = 0; i < 8; ++i) {
            auto* o = tables->add_m_otheraidata();
            o->set_id(i + 1);
            o->set_value(float(i));
            o->set_foodindex(i % 5);
            o->add_eatspeed(1.0f);
            o->add_eatspeed(0.5f);
            o->add_switchspeed(3);
            o->add_switchspeed(8);
            o->set_showvalue(i < 2 ? 0.0f : 1e9f);
        }
        DataContral::playerData = std::make_unique<PlayerData>();
        data = DataContral::playerData.get();
        data->InitDefault();
        data->AIActiveTimes.assign(size_t(tables->m_aidata_size()), 0.0f);
        DataContral::Player = std::make_unique<PlayerModel>(*data);
        model = DataContral::Player.get();
        DataContral::Config = ResourcesConfig::Load("Config/ResourcesConfig");
    }

    // Builds an object tree from a description, as a root of the active scene.
    eng::GameObject* Build(const nlohmann::json& description) {
        std::string error;
        EXPECT_TRUE(eng::scenefile::CheckObject(description, "test", error)) << error;
        auto prefab = std::make_shared<eng::Prefab>();
        prefab->path = "Test";
        prefab->file = "test";
        prefab->root = description;
        return engine.resources().Instantiate(prefab, nullptr);
    }

    // A character of component type `type` on the shipped model and food sets (the crowd's, with
    // the name and weight labels, for `crowd`).
    static nlohmann::json CharacterDescription(const std::string& type, const std::string& name,
                                               bool crowd = false) {
        const char* modelPrefab = crowd ? "Characters/CrowdModel" : "Characters/Model";
        return {{"name", name},
                {"components",
                 {{{"type", type},
                   {"LeftHand", "Model/Model/骨架/UpperArm.L/LowerArm.L/Hand.L"},
                   {"RightHand", "Model/Model/骨架/UpperArm.R/LowerArm.R/Hand.R"}}}},
                {"children",
                 {{{"prefab", modelPrefab}, {"name", "Model"}},
                  {{"prefab", "Characters/Items"}, {"name", "LeftItems"}},
                  {{"prefab", "Characters/Items"}, {"name", "RightItems"}}}}};
    }

    template <class T>
    T* MakeCharacter(const std::string& type, const std::string& name = "Character",
                     bool crowd = false) {
        eng::GameObject* go = Build(CharacterDescription(type, name, crowd));
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The persistent interface root and effect pool, then the world scene; `seconds` of frames
    // let the controller start up (the player and the main panel come 1 s after its first frame).
    void LoadWorld(double seconds = 1.2) {
        for (const char* p : {"UIRoot", "Persistent/VFX"})
            eng::GameObject::DontDestroyOnLoad(engine.resources().Instantiate(p));
        ASSERT_TRUE(engine.scenes().LoadSceneNow("S1"));
        Run(seconds);
    }

    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Tick(1.0 / 60.0);
    }

    // Counts an event while the fixture lives.
    int* Count(Events e) {
        auto counter = std::make_shared<int>(0);
        counters_.push_back(counter);
        int* raw = counter.get();
        EvtDispatcher::AddListener(e,
                                   EvtListener::Keyed(raw, raw, [raw](const EvtArgs&) { ++*raw; }));
        return raw;
    }
};
