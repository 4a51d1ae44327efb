// OtherAI: a crowd rival of the main scene, sitting at its own table under "OtherAIs" and bound
// to the crowd table row whose ID is its position among its siblings + 1. The row fixes its
// food, its starting weight, its pace and the player's best weight from which it is shown.
// Above its head (below "Model/Top") it shows a name with a country flag and a live weight label
// ("UI/Canvas/Name", "UI/Canvas/Name/Country", "UI/Canvas/Weight").
//
// Its pace switches on its own timer: a pause of EatSpeed[0], times EatSpeed[1] on about half of
// the draws, redrawn after SwitchSpeed[0]..SwitchSpeed[1] seconds. It makes no bite sound and
// shows no weight tips. A rival without a matching row is logged and hidden.
#pragma once

#include "engine/tween/Tween.h"
#include "gameplay/BasePerson.h"
#include "gameplay/SkinParts.h"
#include "ui/ShownNumber.h"

class AINameData;
class OtherAIData;

namespace eng {
class Image;
class Text;
}  // namespace eng

class OtherAI final : public BasePerson {
  public:
    SkinParts Skin;
    int ID = 0;
    // Its crowd table row; null when none matches ID.
    const OtherAIData* Data = nullptr;
    eng::Ref<eng::Image> Countrys;
    eng::Ref<eng::Text> NameTxt;
    eng::Ref<eng::Text> WeightTxt;

    void Awake() override;
    // Binds the row, shows its food at the zero shape, adds its starting weight and eats; hides
    // itself when the row's ShowValue is above the player's best weight, else starts its pace.
    void Init() override;
    // The item's Value x 0.1.
    float WeightReward() override;
    void OnStartEat(int index) override;
    // The accumulators and the weight grow as for every character, without a weight tip; the
    // label follows the 0.1 s reshape.
    void AddWeight(float value) override;
    void SetCountry(const AINameData& data);
    void RefreshHat();
    void RefreshGlasses();
    void SetColor(int index);
    // The label: Hight with two decimals (UIRoot::GetNumStr format 2) and "kgs".
    void RefreshWeightTxt();
    void SwitchSpeed();

    // The label root's height above the head for a hat index.
    static float LabelHeight(int hatIndex);

  private:
    eng::Routine ISwitchSpeed(float delay);
    eng::Tweener labelFade_;
    ShownNumber shownHight_{2};  // the label's text
};
