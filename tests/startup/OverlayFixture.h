// An engine on the real content with the compliance overlay built from its prefab, its remote
// side served by a loopback ComplianceServer, and helpers to read what the player sees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "startup/AntiAddictionSystem.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/startup/ComplianceServer.h"

namespace compliance_test {

// The bundled status file's app code, and its cipher under the configured key.
constexpr const char* kAppCode = "5f2c8e1a9b7d4c3e6a0f1b2d3c4e5f60";
constexpr const char* kAppCodeCipher =
    "JpeXsa924T06sOuIjlbWia+oYQKZNYq1mcJofHmW5DBN7liHX3qSZZPJIzgY+VvE";

constexpr const char* kAdultId = "110105199003071239";  // born 1990-03-07
constexpr const char* kMinorId = "110105201205054568";  // born 2012-05-05

// The app code is pasted in without JSON escaping, so it must hold no quote or backslash.
// StatusBody(1, "abc") gives {"status": 1, "appcode": "abc", "status2": 0}.
inline std::string StatusBody(int status, const std::string& appcode = kAppCodeCipher) {
    return R"({"status": )" + std::to_string(status) + R"(, "appcode": ")" + appcode +
           R"(", "status2": 0})";
}

class OverlayTest : public ::testing::Test {
  protected:
    // These answers are in place before an engine exists, so a test can replace one with
    // server.Set and then call Start. The server's date, 12:30 GMT, is 20:30 at UTC+8, the same
    // wall time that Start gives the device clock by default.
    OverlayTest() {
        server.Set(ComplianceServer::kStatusPath, {200, StatusBody(1)});
        server.Set(ComplianceServer::kFestivalPath, {200, R"({"festivals": ["2024-10-01"]})"});
        server.Set(ComplianceServer::kApiPath,
                   {200, R"({"code": "FP00000", "message": "一致", "reqNo": "R1"})"});
        server.SetDate("Fri, 08 Nov 2024 12:30:00 GMT");
    }
    // The engine ends while the server, the data folder and the log capture still exist.
    ~OverlayTest() override { engine.reset(); }

    // A new engine on the same data folder, with the device clock at `clock`, and the overlay.
    void Start(const std::string& clock = "2024-11-08T20:30:00") {
        // The pointer goes first because its object belongs to the engine about to be destroyed.
        // The old engine ends before the new one is built, so a second Start acts as a restart on
        // the same folder.
        overlay = nullptr;
        engine.reset();
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.dataDir = data.path();
        cfg.clockStart = clock;
        cfg.settings.LoadFile(cfg.contentDir / "settings.json");
        cfg.settings.Set("compliance.status_url", server.Url(ComplianceServer::kStatusPath));
        cfg.settings.Set("compliance.festival_url", server.Url(ComplianceServer::kFestivalPath));
        cfg.settings.Set("compliance.api_base", server.Url());
        cfg.settings.Set("compliance.date_url", server.Url(ComplianceServer::kDatePath));
        cfg.settings.Set("compliance.api_timeout_s", 2);
        // Applied last, after the content's own settings and the loopback addresses, so a test's
        // value wins over both.
        for (auto& [k, v] : overrides.items()) cfg.settings.Set(k, v);
        engine = std::make_unique<eng::Engine>(cfg);
        auto prefab = engine->resources().LoadPrefab("Startup/AntiAddictionSystem");
        // A failed ASSERT leaves Start only, with overlay still null, so a caller that goes on
        // must check HasFatalFailure before using the helpers.
        ASSERT_TRUE(prefab);
        eng::GameObject* go = eng::ObjectBuilder(*engine).Instantiate(*prefab, nullptr);
        overlay = go->GetComponent<AntiAddictionSystem>();
        ASSERT_TRUE(overlay);
        Frames(3);
    }
    // Stops early once the game asks to quit, so fewer than n frames may run.
    void Frames(int n) {
        for (int i = 0; i < n && !engine->quitRequested(); ++i) engine->Tick(1.0 / 60);
    }
    eng::Prefs& prefs() { return engine->prefs(); }

    bool Shown() const { return overlay->gameObject()->activeInHierarchy(); }
    bool FormShown() const { return overlay->mask && overlay->mask->activeInHierarchy(); }
    // The alert and the under-age notice share alertmask, so the mask alone does not tell which is
    // up; the alert's text object decides.
    bool AlertShown() const {
        return overlay->alertmask && overlay->alertmask->activeInHierarchy() &&
               overlay->alertText->gameObject()->activeInHierarchy();
    }
    // "(none)" keeps a hidden alert apart from a visible one whose text is empty.
    std::string AlertText() const { return AlertShown() ? overlay->alertText->text() : "(none)"; }
    // Needs both notice lines visible and the alert text hidden, so this and AlertShown cannot
    // both be true of the same state.
    bool NoticeShown() const {
        return overlay->alertmask && overlay->alertmask->activeInHierarchy() &&
               overlay->notAdultAlertText1->gameObject()->activeInHierarchy() &&
               overlay->notAdultAlertText2->gameObject()->activeInHierarchy() &&
               !overlay->alertText->gameObject()->activeInHierarchy();
    }
    // Stricter than "no alert and no notice": alertmask being up with neither text visible still
    // counts as something shown.
    bool NothingShown() const { return !FormShown() && !overlay->alertmask->activeInHierarchy(); }

    // Types into the form and presses the commit button, then lets the holiday list arrive.
    void Submit(const std::string& name, const std::string& code) {
        overlay->inputFieldForName->SetText(name);
        overlay->inputFieldForCode->SetText(code);
        overlay->btnCommit->Press();
        // The answers of the form, the date and the holiday list arrive a frame apart.
        Frames(4);
    }
    void PressOk() {
        overlay->btnOk->Press();
        Frames(4);
    }

    eng::Log::Capture log;
    ComplianceServer server;
    test::TempDir data;
    // Setting name to value, read by Start; a change made later takes effect at the next Start.
    nlohmann::json overrides = nlohmann::json::object();
    std::unique_ptr<eng::Engine> engine;
    // Not owned: it is a component inside the engine and is valid until the engine is reset.
    AntiAddictionSystem* overlay = nullptr;
};

}  // namespace compliance_test
