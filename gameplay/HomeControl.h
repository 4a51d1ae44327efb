// HomeControl: the controller of the home scene. It shows, for each of the room's three parts
// (walls, floors, furniture), the version that matches the saved level, binds the room's upgrade
// rows to the player model's home tracks, plays a part's effect when it is upgraded, and takes the
// player back to the world scene ("S" + the saved CurrentWorldId).
//
// Scene fields: "Canvas" (the room's canvas: its HomeItemCom rows, in order, and the button
// "Back"), "Particles" (the three effects: 0 walls, 1 furniture, 2 floor). The parts are the
// children "Walls", "Floors" and "Furnitures", one child per level in level order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

class HomeItemCom;

namespace eng {
class Button;
class ParticleSystem;
}  // namespace eng

class HomeControl : public eng::Behaviour {
  public:
    // The controller of the loaded home scene; null outside it.
    static HomeControl* Inst;
    eng::Ref<eng::Transform> Canvas;
    std::vector<eng::Ref<eng::ParticleSystem>> Particles;
    eng::Transform* Walls = nullptr;
    eng::Transform* Floors = nullptr;
    eng::Transform* Furnitures = nullptr;
    std::vector<eng::Ref<HomeItemCom>> homeItems;
    eng::Ref<eng::Button> Back;

    // Wires the back button, shows the parts for the saved levels, raises OnEnterHome.
    void Init();
    // Show only the version of the part for its saved level (child level - 1; a level beyond
    // the versions hides them all).
    void RefreshWalls();
    void RefreshFloors();
    void RefreshFurnitures();
    // Plays particle effect `index`; indices without an effect are ignored.
    void ShowEffect(int index);
    // The way back: the delayed actions owned by objects of the home scene are stopped, the
    // world scene is loaded and the loading overlay is shown for 2 seconds.
    void BackCB();

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    uint64_t backListener_ = 0;
};
