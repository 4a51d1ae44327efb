/*
 * Ties the object's active state to a condition. Deserialize sets the kind, Awake turns it into a
 * condition and an event, and Start subscribes and draws once; a kind without a condition stops
 * there.
 */
#include "ui/RedPoint.h"

#include <string>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/PlayerModel.h"
#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(RedPoint);

void RedPoint::Deserialize(eng::FieldReader& f) {
    // A number is compared with the known kinds before the cast; other forms go to ReadEnum below.
    if (f.Has("PointType") && f.fields()["PointType"].is_number_integer()) {
        int v = 0;
        f.Read("PointType", v);
        if (v == int(RedPointType::None) || v == int(RedPointType::ColorSkin))
            PointType = RedPointType(v);
        else
            f.Error("PointType", "no red point kind " + std::to_string(v));
        return;
    }
    f.ReadEnum("PointType", PointType,
               {{"None", int(RedPointType::None)}, {"ColorSkin", int(RedPointType::ColorSkin)}});
}

void RedPoint::Awake() {
    if (PointType == RedPointType::ColorSkin) {
        StateEvt = Events::OnKeyChange;
        StateCB = [] { return DataContral::Player && DataContral::Player->CanUnlockNewSkin(); };
    }
}

void RedPoint::Start() {
    if (!StateCB) return;
    bindings_.Listen(StateEvt, EvtListener::Bind(this, &RedPoint::Refresh));
    Refresh();
}

void RedPoint::OnDestroy() {
    // Detached here and not on disabling: Refresh disables this very object, and a hidden dot must
    // still hear the event to show again.
    bindings_.Clear();
}

void RedPoint::Refresh() {
    if (StateCB) gameObject()->SetActive(StateCB());
}
