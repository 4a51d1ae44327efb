/*
 * Asks for a rewarded video when its button is clicked and shows two separate tallies. Awake wires
 * the click and the global event, then draws the starting zeros. Request counts a granted reward
 * through its own callback, while OnFinished counts each OnFinishRewardVideo event, whatever
 * raised it; both paths end in Show.
 */
#include "app/AdCheck.h"

#include "core/EvtDispatcher.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/ADButton.h"

namespace app {

void AdCheck::Register() {
    static const bool registered = [] {
        eng::ComponentRegistry::Register("AdCheck", [] { return std::make_shared<AdCheck>(); });
        return true;
    }();
    (void)registered;
}

void AdCheck::Deserialize(eng::FieldReader& r) {
    r.Read("placement", placement_);
    r.ReadRef("countText", countText_);
    r.ReadRef("finishedText", finishedText_);
}

void AdCheck::Awake() {
    if (auto* button = GetComponent<eng::Button>())
        button->onClick.AddListener([this] { Request(); });
    EvtDispatcher::AddListener(Events::OnFinishRewardVideo,
                               EvtListener::Bind(this, &AdCheck::OnFinished));
    Show();
}

void AdCheck::OnDestroy() {
    EvtDispatcher::RemoveListener(Events::OnFinishRewardVideo,
                                  EvtListener::Bind(this, &AdCheck::OnFinished));
}

void AdCheck::Request() {
    ADButton* ad = GetComponent<ADButton>();
    if (!ad) return;
    // The callback may come after this component has gone, so it holds a Ref and tests it instead
    // of capturing this.
    eng::Ref<AdCheck> self(this);
    ad->ShowRewardAD(placement_, [self](bool granted) {
        AdCheck* c = self.get();
        if (!c || !granted) return;
        ++c->rewards_;
        c->Show();
    });
}

void AdCheck::OnFinished() {
    ++finished_;
    Show();
}

void AdCheck::Show() {
    if (eng::Text* t = countText_.get()) t->SetText("Rewards: " + std::to_string(rewards_));
    if (eng::Text* t = finishedText_.get()) t->SetText("Finished: " + std::to_string(finished_));
}

}  // namespace app
