// TutorialPanel: the overlay the tutorial steps play on. It draws in front of every ordinary panel
// (sort layer 98, set when it starts), and the panel framework keeps it the last child of the
// interface root whenever another panel opens, so it also stays in front of panels opened later.
//
// This first part holds what the panel framework relies on (the class and its fixed layer); the
// steps, the pointing hand and the tap filter come with the tutorials.
#pragma once

#include "ui/BasePanel.h"

class TutorialPanel : public BasePanel {
  public:
    static constexpr int kSortLayer = 98;

    void Start() override;
};
