// RedPoint: a red dot on a button that shows itself exactly while its condition holds, checked
// when it starts and again on every raise of its event. Its kind is set in the layout
// ("PointType": "ColorSkin" or 1): a ColorSkin point shows while the keys buy a new skin
// (PlayerModel::CanUnlockNewSkin) and follows OnKeyChange; a None point (0) does nothing.
//
// The dot's object must be active in the layout: an inactive object never starts.
#pragma once

#include <functional>

#include "core/Events.h"
#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

enum class RedPointType { None = 0, ColorSkin = 1 };

class RedPoint : public eng::Behaviour {
  public:
    RedPointType PointType = RedPointType::None;
    // The condition, and the event that asks for it again.
    std::function<bool()> StateCB;
    Events StateEvt = Events::None;

    // Shows the dot exactly when StateCB() holds.
    void Refresh();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Deserialize(eng::FieldReader& f) override;

  private:
    PanelBindings bindings_;
};
