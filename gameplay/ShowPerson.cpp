/*
 * Dresses the showcase figure from the current skin selection and turns it on request. Awake has
 * to find the elements before Init or a refresh can have a visible effect. Each refresh reads the
 * selection afresh, so it takes no index and is called after the selection changes.
 */
#include "gameplay/ShowPerson.h"

#include "data/DataContral.h"
#include "data/PlayerModel.h"
#include "engine/core/Serialization.h"
#include "gameplay/ChildLookup.h"

ENG_REGISTER_COMPONENT(ShowPerson);

void ShowPerson::Awake() {
    PlayerTra = ChildLookup::Find(transform(), "Player");
    Model = ChildLookup::Find(transform(), "Player/Model");
    if (Model) Skin.Find(Model.get());
}

void ShowPerson::Init() {
    RefreshHat();
    RefreshGlasses();
    RefreshColor();
}

void ShowPerson::RefreshHat() {
    // Without a player model the figure keeps what it wears.
    if (DataContral::Player) Skin.ShowHat(DataContral::Player->HatModel.CurrentIndex());
}

void ShowPerson::RefreshGlasses() {
    if (DataContral::Player) Skin.ShowGlasses(DataContral::Player->GlassModel.CurrentIndex());
}

void ShowPerson::RefreshColor() {
    if (DataContral::Player) Skin.SetColor(DataContral::Player->ColorModel.CurrentIndex());
}

void ShowPerson::ResetPlayer() {
    if (PlayerTra) PlayerTra->SetEulerAngles({0, 0, 0});
}

void ShowPerson::SetRotate(float offset) {
    // Successive calls add up until ResetPlayer.
    if (PlayerTra) PlayerTra->Rotate({0, -offset, 0}, eng::Space::Self);
}
