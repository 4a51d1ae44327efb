// ShowPerson: the showcase figure of the skin panel, a non-eating copy of the player's model (the
// scene child "ShowPerson" of the game controller) that wears the same skins and is turned by
// dragging over the panel's picture of it.
//
// Elements: "Player" (the transform that is turned) and its "Player/Model", with the skin
// elements below that model.
#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/SkinParts.h"

class ShowPerson : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> Model;
    eng::Ref<eng::Transform> PlayerTra;
    SkinParts Skin;

    void Awake() override;
    // Wears the selected hat (the default hat when none), glasses and colour.
    void Init();
    void RefreshHat();
    void RefreshGlasses();
    void RefreshColor();
    // Faces front again (world rotation zero).
    void ResetPlayer();
    // Turns about its own up axis by -offset degrees.
    void SetRotate(float offset);
};
