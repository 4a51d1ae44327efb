// HomeControl: the controller of the home scene. It shows, for each of the room's three parts
// (walls, floors, furniture), the version that matches the saved level, and plays a part's effect
// when it is upgraded.
//
// This first part holds what the home upgrade rules call: the refreshes and the effects. Scene
// fields: "Particles", the three particle effects (0 walls, 1 furniture, 2 floor); the parts are
// the children "Walls", "Floors" and "Furnitures", one child per level in level order.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class ParticleSystem;
}

class HomeControl : public eng::Behaviour {
  public:
    // The controller of the loaded home scene; null outside it.
    static HomeControl* Inst;

    std::vector<eng::Ref<eng::ParticleSystem>> Particles;
    eng::Transform* Walls = nullptr;
    eng::Transform* Floors = nullptr;
    eng::Transform* Furnitures = nullptr;

    // Show only the version of the part for its saved level (child level - 1; a level beyond
    // the versions hides them all).
    void RefreshWalls();
    void RefreshFloors();
    void RefreshFurnitures();
    // Plays particle effect `index`; indices without an effect are ignored.
    void ShowEffect(int index);

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;
};
