// TipPanel: a timed message (no flow of the game opens it). Show(time, str) puts `str` in its
// text "Tip" and closes the panel `time` seconds of game time later, or never for -1. Its button
// "Image" is not wired.
#pragma once

#include <string>

#include "ui/BasePanel.h"

namespace eng {
class Text;
}

class TipPanel : public BasePanel {
  public:
    eng::Ref<eng::Text> Tip;  // "Tip"

    using BasePanel::Show;
    void Show(float time, const std::string& str);

    void Awake() override;
};
