#include "gameplay/HomeControl.h"

#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

ENG_REGISTER_COMPONENT(HomeControl);

HomeControl* HomeControl::Inst = nullptr;

namespace {
void ShowLevel(eng::Transform* part, int level) {
    if (part) ToolManager::SetAllChildActiveState(part, false, std::vector<int>{level - 1});
}
int Level(int PlayerData::*field) {
    return DataContral::playerData ? (*DataContral::playerData).*field : 1;
}
}  // namespace

void HomeControl::Deserialize(eng::FieldReader& fields) {
    fields.ReadRefList("Particles", Particles);
}

void HomeControl::Awake() {
    Inst = this;
    Walls = transform()->Find("Walls");
    Floors = transform()->Find("Floors");
    Furnitures = transform()->Find("Furnitures");
}

void HomeControl::OnDestroy() {
    if (Inst == this) Inst = nullptr;
}

void HomeControl::RefreshWalls() {
    ShowLevel(Walls, Level(&PlayerData::WallsLV));
}

void HomeControl::RefreshFloors() {
    ShowLevel(Floors, Level(&PlayerData::FloorsLV));
}

void HomeControl::RefreshFurnitures() {
    ShowLevel(Furnitures, Level(&PlayerData::FurnituresLV));
}

void HomeControl::ShowEffect(int index) {
    if (index < 0 || size_t(index) >= Particles.size()) return;
    if (eng::ParticleSystem* effect = Particles[size_t(index)].get()) effect->Play();
}
