// HighItemCom: one row of the upgrade panel, bound to an upgrade track (HighItemModel). It shows
// the level ("Lv." + level), the value text, the current and next value, and the price of the
// next level ("MAX" at the top). "List/UP" buys the level with money and is usable exactly while
// the track can level up; "List/ADButton" offers a free level for a rewarded video, shown only
// while the player cannot pay, the track offers it and is not at its top. A granted video gives
// the level without any money change and withdraws the offer while the track's sleep lasts; the
// row shows it again as soon as the sleep ends. The row redraws on every money change until it
// is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

class HighItemModel;

namespace eng {
class Button;
class Text;
}  // namespace eng

class HighItemCom : public eng::Behaviour {
  public:
    // The punch of the buy button after a level is bought.
    static constexpr float kPunch = -0.2f;
    static constexpr float kPunchTime = 0.15f;

    eng::Ref<eng::Text> ConsumeTxt;    // "List/UP/Consume"
    eng::Ref<eng::Text> LvTxt;         // "Lv"
    eng::Ref<eng::Text> InfoTxt;       // "Info"
    eng::Ref<eng::Text> NameTxt;       // "Name" (scene content)
    eng::Ref<eng::Text> NextTxt;       // "List/Next"
    eng::Ref<eng::Text> ValueTxt;      // "CurrentValue"
    eng::Ref<eng::Text> NextValueTxt;  // "NextValue"
    eng::Ref<eng::Button> Btn;         // "List/UP"
    eng::Ref<eng::Button> Advanced;    // "List/UP/Advanced"
    eng::Ref<eng::Button> ADButton;    // "List/ADButton", with its ADButton component
    // The track shown (owned by the player model, which outlives every panel).
    HighItemModel* Model = nullptr;

    // The placement of the video offer of track `id`: "eatspeedup" (1), "earningup" (2), ""
    // otherwise.
    static std::string Placement(int id);

    // Binds the row to `model` and wires it.
    void Init(HighItemModel* model);
    void RefreshUI();
    // Buys the next level with money, then punches the buy button.
    void AddLV();
    void AdvancedCB();
    // Asks for the video that grants a free level.
    void ADCB();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    PanelBindings bindings_;
    // The offer is hidden only because the track's sleep runs: the row redraws when it ends.
    bool offerAsleep_ = false;
};
