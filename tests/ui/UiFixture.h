// A throwaway content folder holding the persistent interface root and small panel layouts, and
// the engine reading from it: the panel framework as the game builds it, with only the content a
// test asks for.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "gameplay/GameContral.h"
#include "tests/engine/scene/ContentFixture.h"
#include "ui/UIRoot.h"

namespace uifixture {

// The interface root: a screen canvas drawn by "UICamera", the panel rectangle "Root" and the
// banner area.
inline const char* kUIRoot = R"({
  "name": "UIRoot", "layer": "UI", "rect": {},
  "components": [
    {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "camera": "UICamera"},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
     "referenceResolution": [720, 1280]},
    {"type": "GraphicRaycaster"},
    {"type": "UIRoot"}],
  "children": [
    {"name": "UICamera", "components": [{"type": "Camera", "orthographic": true}]},
    {"name": "Root", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"name": "Banner", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "size": [0, 120]}}]
})";

// A full-screen panel layout carrying the component `type`.
inline std::string PanelLayout(const std::string& type) {
    return R"({"name": ")" + type + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
               "components": [{"type": ")" +
           type + R"("}]})";
}

class UiFixture : public testing_content::ContentFixture {
  protected:
    // Writes the root prefab and a layout for each panel class named (the shipped layout for the
    // main panel), then builds the root in a scene named `scene`.
    UIRoot* MakeRoot(std::initializer_list<std::string> panels, const std::string& scene = "S1") {
        Write("prefabs/UIRoot.json", kUIRoot);
        for (const std::string& p : panels) {
            if (p == "MainPanel") {
                Copy("ui/MainPanel.json");
                Copy("sprites/Main.json");
            } else {
                Write("ui/" + p + ".json", PanelLayout(p));
            }
        }
        engine().ReplaceActiveScene(scene);
        engine().resources().Instantiate("UIRoot");
        return UIRoot::Inst;
    }
    // The main scene's game controller, without characters (it reports them missing): with it
    // the player can be on the main screen.
    void AddGameController() {
        eng::GameObject::Create("GameContral")->AddComponent<GameContral>();
    }
    // Copies a file of the shipped content into the test's content folder.
    void Copy(const std::string& relative) {
        std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/" + relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Write(relative, text.str());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace uifixture
