// BaseMoneyItem: one entry of the food shop, showing food item `Index`: its picture, name and
// weight per bite, and one of four states:
//   0  the item being eaten   the selection frame "Select"
//   1  owned                  nothing more
//   2  the next item, on sale the buy button "Unlock" (price in "Unlock/Money/Num") over the
//                             greyed picture "GreyIcons"
//   3  locked                 the lock "Lock" over the greyed picture
// A tap on the entry itself makes an owned item the one eaten; the buy button pays for the next
// item and selects it. The buy button is usable exactly while the money covers the price; the
// entry redraws on every money change until it is destroyed.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

class NewItemData;

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class BaseMoneyItem : public eng::Behaviour {
  public:
    // The button on the entry itself, the buy button and the other elements (child paths).
    eng::Ref<eng::Button> Btn, Unlock;
    eng::Ref<eng::Transform> Lock, Select;
    eng::Ref<eng::Image> Icons, GreyIcons;
    eng::Ref<eng::Text> NameTxt, InfoTxt, PriceTxt;
    // The item index this entry shows, and its table row (owned by DataContral::ExcleData, which
    // outlives every panel).
    int Index = 0;
    const NewItemData* Data = nullptr;

    // Shows `data` and starts listening to money changes.
    void Init(const NewItemData& data);
    void ChangeState(int state);
    // The buy button's availability, the name and the weight per bite.
    void RefreshUI();
    // Makes the entry's own button unusable.
    void Hide();
    int State() const { return state_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void BtnCB();
    void UnlockCB();
    PanelBindings bindings_;
    int state_ = -1;
};
