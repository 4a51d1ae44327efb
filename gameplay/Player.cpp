/*
 * Ties the player's character to the saved record, the main panel, the camera and the showcase.
 * Weight changes made on the live character end in SetWeight, which copies the weight and both
 * accumulators into the record. Code that replaces the accumulators must therefore do so before
 * calling SetWeight, as Init, Sell, SaveWeight and LoadWeight do. AddWeightToRecord is the one
 * path that changes the record without a live character.
 */
#include "gameplay/Player.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "gameplay/BattleDoubleBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/CameraControl.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/ShowPerson.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(Player);

namespace {
MainPanel* OpenMainPanel() {
    return UIRoot::Opened<MainPanel>();
}
// Null without a game controller or when its showcase is not set, so callers check the result.
ShowPerson* Showcase() {
    return GameContral::Inst ? GameContral::Inst->ShowPerson.get() : nullptr;
}
}  // namespace

void Player::Awake() {
    BasePerson::Awake();
    if (Model) Skin.Find(Model.get());
}

void Player::Init() {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    SelectItem(DataContral::CurrentWorld().CurrentItemIndex);
    // Both accumulators are loaded before SetWeight, which writes them back to the record; in the
    // other order it would overwrite the saved shape with the character's old values.
    XWeightValue = data->XWeightValue;
    YWeightValue = data->YWeightValue;
    SetWeight(data->Power);
    RefreshWaitSpeed();
    Play();
    RefreshHat();
    RefreshGlasses();
    RefreshColor();
}

// WaitSpeed is the inverse of the pause: 0.01 s gives 100, and a machine value of 2 gives 0.5.
// Without a player model the pause is 1 s.
void Player::RefreshWaitSpeed() {
    const GameContral* gc = GameContral::Inst;
    float pause;
    if (gc && (gc->HasHandClick || gc->HasAccelerateBuff)) {
        pause = 0.01f;
    } else {
        pause = DataContral::Player ? DataContral::Player->MachineItem.Value() : 1.0f;
    }
    SetAnimFloat("WaitSpeed", 1 / pause);
}

void Player::RefreshEatSpeed() {
    const GameContral* gc = GameContral::Inst;
    // The faster bite needs the tap and the buff together; either one alone shortens only the
    // pause.
    SetAnimFloat("EatSpeed", gc && gc->HasHandClick && gc->HasAccelerateBuff ? 1.25f : 1.0f);
}

void Player::SetWeight(float value) {
    BasePerson::SetWeight(value);
    if (PlayerData* data = DataContral::playerData.get()) {
        // The best weight only rises here, so the zeros written by Sell and SaveWeight leave it
        // alone.
        if (value > data->MaxPlayerPower) data->MaxPlayerPower = value;
        data->Power = value;
        data->XWeightValue = XWeightValue;
        data->YWeightValue = YWeightValue;
    }
    if (MainPanel* panel = OpenMainPanel()) panel->SetPower(0);
    if (value == 10.0f) EvtDispatcher::Trigger(Events::OnGet10Weight);
}

// Repeats the bookkeeping of a weight gain on the record alone, with no reshape, panel redraw or
// event. With Power 8 and a best of 10, adding 3 gives 11 for both.
void Player::AddWeightToRecord(float value) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    data->XWeightValue = AddToWidth(data->XWeightValue, value);
    data->YWeightValue = AddToHeight(data->YWeightValue, value);
    data->Power += value;
    if (data->Power > data->MaxPlayerPower) data->MaxPlayerPower = data->Power;
}

void Player::RefreshWeight(float Xvalue, float Yvalue) {
    BasePerson::RefreshWeight(Xvalue, Yvalue);
    if (CameraControl::Inst)
        CameraControl::Inst->SetValue(eng::Clamp01(Const::PlayerScale * Yvalue));
}

void Player::ChangeH(float Xvalue, float Yvalue) {
    BasePerson::ChangeH(Xvalue, Yvalue);
    if (CameraControl::Inst) CameraControl::Inst->SetValue(Yvalue);
}

void Player::Sell(int multiple) {
    // Taken before the weight is cleared below. A weight of 12 with multiple 3 pays 36.
    float amount = Weight() * float(multiple);
    if (MainPanel* panel = OpenMainPanel()) {
        eng::Vec3 from = panel->SellBtn ? panel->SellBtn->transform()->position() : eng::Vec3{};
        panel->ShowMoney(from, amount, false);
    } else {
        // Without the main panel the sale is still paid: the weight must not vanish unpaid.
        MainPanel::SetMoney(amount);
    }
    // Cleared ahead of SetWeight, so that the record receives an empty shape along with the zero
    // weight.
    XWeightValue = 0;
    YWeightValue = 0;
    SetWeight(0);
}

float Player::WeightReward() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || !DataContral::playerData || !DataContral::Player) return 0;
    int index = DataContral::CurrentWorld().CurrentItemIndex;
    if (index < 0 || index >= tables->m_newitemdata_size()) return 0;
    const BuffMgr& buffs = BuffMgr::Inst();
    // The two buffs don't stack: an item Value of 2 with a power value of 1.5 gives 6 whether one
    // or both are running.
    bool doubled = buffs.IsBuffRuning<DoubleBuff>() || buffs.IsBuffRuning<BattleDoubleBuff>();
    return tables->m_newitemdata(index).value() * DataContral::Player->UpPowerItem.Value() *
           (doubled ? 2.0f : 1.0f);
}

void Player::OnStartEat(int index) {
    BasePerson::OnStartEat(index);
    EvtDispatcher::Trigger(Events::OnStartEat);
    if (DataContral::Player) DataContral::Player->AddItemEatNum();
}

void Player::RefreshHat() {
    if (DataContral::Player) Skin.ShowHat(DataContral::Player->HatModel.CurrentIndex());
    if (ShowPerson* s = Showcase()) s->RefreshHat();
}

void Player::RefreshGlasses() {
    if (DataContral::Player) Skin.ShowGlasses(DataContral::Player->GlassModel.CurrentIndex());
    if (ShowPerson* s = Showcase()) s->RefreshGlasses();
}

void Player::RefreshColor() {
    if (ShowPerson* s = Showcase()) s->RefreshColor();
    if (DataContral::Player) Skin.SetColor(DataContral::Player->ColorModel.CurrentIndex());
}

// Must not be called again before LoadWeight, since a second call would park the battle's weight
// over the real one. The closing SetWeight zeroes the record too, so until LoadWeight the real
// weight is held in the Temp fields.
void Player::SaveWeight() {
    TempXWeight = XWeightValue;
    TempYWeight = YWeightValue;
    TempWeight = Weight();
    IsWeightParked = true;
    XWeightValue = 0;
    YWeightValue = 0;
    SetWeight(0);
}

void Player::LoadWeight() {
    if (!IsWeightParked) return;
    // Cleared so that a repeated call returns early and can't put the old parked weight over what
    // was eaten or sold since.
    IsWeightParked = false;
    XWeightValue = TempXWeight;
    YWeightValue = TempYWeight;
    SetWeight(TempWeight);
}
