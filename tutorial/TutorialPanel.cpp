#include "tutorial/TutorialPanel.h"

#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(TutorialPanel);

void TutorialPanel::Start() {
    BasePanel::Start();
    SetCurrentSortLayer(kSortLayer);
}
