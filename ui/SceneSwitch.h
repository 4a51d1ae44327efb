// SceneSwitch: a scene change bound to a button in a layout. The button's data-bound call sends
// the message "LoadScene" with the scene name; the switch hides the object named by "hide" (the
// panel the button belongs to, which stays open and is shown again when its screen comes back)
// and loads the scene at the end of the frame.
//
//   {"type": "Button", "onClick": [{"target": ".", "message": "LoadScene", "argument": "Home"}]},
//   {"type": "SceneSwitch", "hide": "/MainPanel"}
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class SceneSwitch : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> hide;

    void OnMessage(const std::string& method, const std::string& argument) override;
    void Deserialize(eng::FieldReader& fields) override;
};
