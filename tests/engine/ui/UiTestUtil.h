// Shared set-up of the UI tests: an engine with a 720x1280 screen, screen canvases, elements
// placed by their screen rectangle, and pointer input driven through whole frames.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace uitest {

inline eng::EngineConfig ScreenConfig(int w = 720, int h = 1280) {
    eng::EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
}

// A build context for Deserialize tests: resolves paths below the owner's object, runs the
// after-build steps on Finish(), and records errors.
class TestBuildContext : public eng::BuildContext {
  public:
    const std::string& file() const override { return file_; }
    void Error(const eng::Component&, const std::string& field, const std::string& msg) override {
        errors.push_back(field + ": " + msg);
    }
    void AfterBuild(std::function<void()> fn) override { after_.push_back(std::move(fn)); }
    eng::Transform* ResolvePath(const eng::Component& from, const std::string& path) override {
        eng::Transform* base = from.transform();
        if (path == ".") return base;
        if (!path.empty() && path[0] == '/') {
            base = base->root();
            return base->Find(path.substr(
                path.find('/', 1) == std::string::npos ? path.size() : path.find('/', 1) + 1));
        }
        return base->Find(path);
    }
    void Finish() {
        for (auto& f : after_) f();
        after_.clear();
    }
    std::vector<std::string> errors;

  private:
    std::string file_ = "test.json";
    std::vector<std::function<void()>> after_;
};

inline void Deserialize(eng::Component& c, const eng::Json& fields, TestBuildContext& ctx) {
    eng::FieldReader r(fields, ctx, c);
    c.Deserialize(r);
}

// Members are public: the tables of cases call them from lambdas.
class UiTest : public ::testing::Test {
  public:
    explicit UiTest(int w = 720, int h = 1280) : engine(ScreenConfig(w, h)) {}

    eng::EventSystem& es() { return engine.eventSystem(); }
    eng::Input& input() { return engine.input(); }

    // A root screen canvas with a raycaster.
    eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* go = eng::GameObject::Create(name, nullptr, true);
        auto* c = go->AddComponent<eng::Canvas>();
        c->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
        c->SetSortingOrder(sortingOrder);
        go->AddComponent<eng::GraphicRaycaster>();
        return go;
    }

    // A rectangle whose lower-left corner is `x, y` from its parent's lower-left corner.
    eng::GameObject* MakeRect(const std::string& name, eng::GameObject* parent, float x, float y,
                              float w, float h) {
        auto* go = eng::GameObject::Create(name, parent->transform(), true);
        auto* rt = go->rectTransform();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x + w / 2, y + h / 2});
        return go;
    }

    eng::Image* MakeImage(const std::string& name, eng::GameObject* parent, float x, float y,
                          float w, float h) {
        return MakeRect(name, parent, x, y, w, h)->AddComponent<eng::Image>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0 / 60);
    }
    void Down(eng::Vec2 p, int finger = 0) {
        input().QueuePointer(finger, eng::PointerPhase::Down, p);
    }
    void Move(eng::Vec2 p, int finger = 0) {
        input().QueuePointer(finger, eng::PointerPhase::Move, p);
    }
    void Up(eng::Vec2 p, int finger = 0) { input().QueuePointer(finger, eng::PointerPhase::Up, p); }
    // Runs frames until every queued event was delivered (and one more for the release).
    void Drain() {
        do Frame();
        while (input().HasPending());
    }
    void Tap(eng::Vec2 p, int finger = 0) {
        Down(p, finger);
        Up(p, finger);
        Drain();
    }

    eng::Engine engine;
};

}  // namespace uitest
