/*
 * Runs the home room from the saved record. Awake collects the parts, upgrade rows and back
 * button; Start then calls Init, which draws the parts and announces the room, and finally binds
 * the rows to the player model. Each Refresh method rereads its level from the record, so the
 * level has to be stored before the call. BackCB leaves for the world scene.
 */
#include "gameplay/HomeControl.h"

#include <string>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "gameplay/ChildLookup.h"
#include "ui/HomeItemCom.h"
#include "ui/LoadPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(HomeControl);

HomeControl* HomeControl::Inst = nullptr;

namespace {
void ShowLevel(eng::Transform* part, int level) {
    // Level 3 leaves only child 2 active, since levels count from 1 and children from 0.
    if (part) ToolManager::SetAllChildActiveState(part, false, std::vector<int>{level - 1});
}
int Level(int PlayerData::*field) {
    // The member pointer lets one function read all three levels. Without a record it gives 1, the
    // first version.
    return DataContral::playerData ? (*DataContral::playerData).*field : 1;
}
}  // namespace

void HomeControl::Deserialize(eng::FieldReader& fields) {
    fields.ReadRef("Canvas", Canvas);
    fields.ReadRefList("Particles", Particles);
}

void HomeControl::Awake() {
    Inst = this;
    Walls = ChildLookup::Find(transform(), "Walls");
    Floors = ChildLookup::Find(transform(), "Floors");
    Furnitures = ChildLookup::Find(transform(), "Furnitures");
    homeItems.clear();
    if (eng::Transform* canvas = Canvas.get()) {
        for (HomeItemCom* item : canvas->gameObject()->GetComponentsInChildren<HomeItemCom>(true))
            homeItems.emplace_back(item);
        Back = ChildLookup::Get<eng::Button>(canvas, "Back");
    }
}

void HomeControl::Start() {
    Init();
    PlayerModel* model = DataContral::Player.get();
    if (!model) return;
    // Rows and tracks are paired by position, and the shorter list ends the loop.
    for (size_t i = 0; i < homeItems.size() && i < model->HomeItems.size(); ++i)
        if (HomeItemCom* item = homeItems[i].get()) item->Init(model->HomeItems[i]);
}

void HomeControl::OnDestroy() {
    // A zero id means that Init never added a listener.
    if (Back && backListener_) Back->onClick.RemoveListener(backListener_);
    if (Inst == this) Inst = nullptr;
}

void HomeControl::Init() {
    // The id also guards against a second Init, which would otherwise make one click run BackCB
    // twice.
    if (Back && !backListener_) backListener_ = Back->onClick.AddListener([this] { BackCB(); });
    RefreshWalls();
    RefreshFloors();
    RefreshFurnitures();
    // Raised last, so listeners find the room already showing its saved levels.
    EvtDispatcher::Trigger(Events::OnEnterHome);
}

void HomeControl::BackCB() {
    // Only what belongs to this room stops: whatever the world scheduled for the player (a
    // button to show again, an offer, the end of a sleep) still happens.
    ToolManager::inst()->StopActionsOf(gameObject()->scene());
    int world = DataContral::playerData ? DataContral::playerData->CurrentWorldId : 1;
    std::string scene = "S";
    scene += std::to_string(world);
    eng::Engine::Current().scenes().LoadScene(scene);
    if (UIRoot::Inst)
        if (LoadPanel* load = UIRoot::Inst->Add<LoadPanel>()) load->Show(2, nullptr);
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
    // The sign is tested first: cast to size_t, a negative index would become a huge number.
    if (index < 0 || size_t(index) >= Particles.size()) return;
    if (eng::ParticleSystem* effect = Particles[size_t(index)].get()) effect->Play();
}
