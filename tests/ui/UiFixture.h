// A throwaway content folder holding the persistent interface root and small panel layouts, and
// the engine reading from it: the panel framework as the game builds it, without the game's own
// content.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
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
    // Writes the root prefab and a layout for each panel class named, then builds the root in a
    // scene named `scene` (the main scene is "S1").
    UIRoot* MakeRoot(std::initializer_list<std::string> panels, const std::string& scene = "S1") {
        Write("prefabs/UIRoot.json", kUIRoot);
        for (const std::string& p : panels) Write("ui/" + p + ".json", PanelLayout(p));
        engine().ReplaceActiveScene(scene);
        engine().resources().Instantiate("UIRoot");
        return UIRoot::Inst;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace uifixture
