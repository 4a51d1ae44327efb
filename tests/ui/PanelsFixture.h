// The panels the main panel opens, on their shipped layouts: the main-panel fixture (51 food
// items of value i + 1 and price 100 x i, a default record with the tutorials done, the main
// scene's interface root and a bare game controller) with three-level machine, power and offline
// tracks, and helpers that read and press elements by child path.
#pragma once

#include <string>

#include "data/GameConfigurations.pb.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/ui/MainPanelFixture.h"

class PanelsFixture : public MainPanelFixture {
  protected:
    PanelsFixture() {
        // value, price of leaving the level
        for (auto [value, price] : {std::pair{1.0f, 10.0f}, {0.9f, 50.0f}, {0.8f, 0.0f}}) {
            auto* row = tables->add_m_conveyordata();
            row->set_value(value);
            row->set_consume(price);
        }
        for (auto [value, price] : {std::pair{1.0f, 20.0f}, {1.5f, 80.0f}, {2.0f, 0.0f}}) {
            auto* row = tables->add_m_uppowerdata();
            row->set_value(value);
            row->set_consume(price);
        }
        for (float value : {0.25f, 0.5f, 0.75f}) tables->add_m_offlinedata()->set_value(value);
        Open();  // the main panel, under every other one
    }

    // The element at `path` below `from` ("." is `from` itself; fails the test when missing).
    eng::Transform* At(const eng::Component* from, const std::string& path) {
        eng::Transform* t = path == "." ? from->transform() : from->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    template <class T>
    T* Get(const eng::Component* from, const std::string& path) {
        eng::Transform* t = At(from, path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    bool IsShown(const eng::Component* from, const std::string& path) {
        eng::Transform* t = At(from, path);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string TextOf(const eng::Component* from, const std::string& path) {
        auto* text = Get<eng::Text>(from, path);
        return text ? text->text() : "<none>";
    }
    bool Usable(const eng::Component* from, const std::string& path) {
        auto* b = Get<eng::Button>(from, path);
        return b && b->IsInteractable();
    }
    // A tap on the button at `path`: nothing when it is hidden or not interactable.
    void Press(const eng::Component* from, const std::string& path) {
        if (auto* b = Get<eng::Button>(from, path)) b->Press();
    }
};
