// HomeItemCom: one upgrade row of the home scene, bound to a home-decoration track (walls,
// furniture, floors). It shows the price ("Consume", "MAX" at the top level) and the level ("Lv",
// "Lv." + level); the row's own button buys the next level and is interactable only while the
// player can pay for it; a bought level punches the row. It redraws on every money change.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

class HomeItemModel;

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class HomeItemCom : public eng::Behaviour {
  public:
    static constexpr float kPunch = -0.2f;
    static constexpr float kPunchTime = 0.15f;

    eng::Ref<eng::Text> ConsumeTxt, LvTxt, NameTxt;
    eng::Ref<eng::Button> Btn;
    eng::Ref<eng::Image> BtnImage;
    HomeItemModel* HomeItem = nullptr;

    // Binds the row to `item` and wires it.
    void Init(HomeItemModel* item);
    void RefreshUI();
    void AddLV();

    void Awake() override;
    void OnDestroy() override;

  private:
    PanelBindings bindings_;
};
