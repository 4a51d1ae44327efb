// SkinItemCom: one skin in a grid of the skin panel. Its place among its siblings is the skin
// index; its kind (`skinType`, "Color", "Hat" or "Glass") is set per item in the layout.
//
// Elements (child paths, found when the item is created): its own button `Btn`, "Lock" (shown
// while the skin is locked) with the grey icon "Lock/Image", the coloured icon "Icon", the worn
// marker "Select", and the texts "Name" and "Info".
//
// Init (called by the skin panel's Init) takes the index, puts the resource configuration's icons
// of that skin on the two pictures and attaches the tap. A tap asks the open skin panel to wear
// the skin, or, on the hat and glasses tabs, to take the worn one off. ChangeState shows the worn
// marker and the lock: a locked skin's button is not interactable, so tapping it does nothing.
#pragma once

#include "data/SkinType.h"
#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class SkinModel;

class SkinItemCom : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> Btn;
    eng::Ref<eng::GameObject> Lock;
    eng::Ref<eng::Image> Icon, GreyIcons;
    eng::Ref<eng::GameObject> Select;
    eng::Ref<eng::Text> NameTxt, InfoTxt;

    // The skin index: the item's position among its siblings (set by Init).
    int Index = 0;
    SkinType skinType = SkinType::Color;
    // The item's skin is the worn one of its kind.
    bool IsSelect = false;

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void Init();
    // Worn marker shown when `isSelect`; the lock and the button follow the skin's ownership.
    void ChangeState(bool isSelect);
    // The button stops taking taps.
    void Hide();
    // The tap: wear this skin, or take the worn hat or glasses off.
    void BtnCB();

    // The player model's skin model of this item's kind; null before the data is loaded.
    SkinModel* Model() const;

  private:
    void FindElements();
    PanelBindings bindings_;
    bool found_ = false;
    bool initialised_ = false;
};
