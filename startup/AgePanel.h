// AgePanel: the age-rating notice of the entry scene. While it is shown game time stands still.
// Its buttons send "ShowPanel" (the age badge) and "closePanel" (the notice's close button) to
// its object. Element (child path): "Panel".
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class AgePanel : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Panel;

    // Shows the notice and sets the time scale to 0.
    void ShowPanel();
    // Hides it and sets the time scale to 1.
    void closePanel();

    void Awake() override;
    void OnDestroy() override;
    void OnMessage(const std::string& method, const std::string& argument) override;

  private:
    bool stopped_ = false;  // this notice set the time scale to 0
};
