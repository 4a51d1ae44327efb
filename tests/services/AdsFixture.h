// A fresh headless engine with the publisher-SDK bridge on its object "PZSDKManager", an ad-timing
// file of the test's choosing and the ad scheduler. The SDK class is present unless a test says
// otherwise; its calls are recorded by the engine's recording bridge.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"
#include "services/Constants.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "tests/engine/storage/TempDir.h"

class AdsFixture : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
    eng::RecordingJavaBridge* bridge = nullptr;
    PZSDKManager* sdk = nullptr;
    MaxADHandler* ads = nullptr;

    // Starts the engine and the bridge. `adsTime`: the ad-timing file's text (none: the file is
    // missing). The first frame delivers the file.
    void Start(std::optional<std::string> adsTime = R"({})", bool sdkClass = true) {
        engine.reset();  // a test may start again with another file
        eng::EngineConfig cfg;
        std::string url = "file://" + (dir / "AdsTime.json").string();
        std::filesystem::remove(dir / "AdsTime.json");
        if (adsTime) dir.Write("AdsTime.json", *adsTime);
        cfg.settings.Set(PZSDKManager::kTimeUrlKey, url);
        engine = std::make_unique<eng::Engine>(std::move(cfg));
        bridge = dynamic_cast<eng::RecordingJavaBridge*>(&engine->javaBridge());
        if (sdkClass) bridge->AddClass(Constants::kDefaultSdkClass);
        eng::GameObject* go = eng::GameObject::Create(Constants::BridgeObject);
        sdk = go->AddComponent<PZSDKManager>();
        ads = MaxADHandler::Inst();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60.0);
    }
    void Run(double seconds) { Frames(int(seconds * 60 + 0.5)); }

    // A message from the SDK, delivered in the next frame.
    void Deliver(const std::string& json) {
        bridge->SendMessage(Constants::BridgeObject, Constants::AndroidCallGame, json);
        Frames(1);
    }
    // The methods of the SDK calls made since the last call (toasts included), with their first
    // argument: "showRewardAd()" for "".
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        for (const eng::JavaCall& c : bridge->TakeCalls()) {
            const std::string* arg =
                c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
            out.push_back(c.method + "(" + (arg ? *arg : "") + ")");
        }
        return out;
    }
    // One countdown tick, as the autosave service raises it about once a second.
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    }
};
