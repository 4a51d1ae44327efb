/*
 * Turns the scheduler's remaining time into a countdown display. Start, OnEnable and both events
 * lead to Show, which works out the whole display from the seconds left. Only fill_ carries over
 * between refreshes, so that a new animation can replace the one still running.
 */
#include "services/ADTip.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(ADTip);

namespace {

template <class T>
T* Element(const eng::Behaviour& owner, const char* path) {
    eng::Transform* t = owner.transform()->Find(path);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c)
        eng::Log::Error("ADTip: ", owner.transform()->GetPath(), " has no ",
                        t ? "suitable component at \"" : "child \"", path, "\"");
    return c;
}

}  // namespace

void ADTip::Awake() {
    TimeTxt = Element<eng::Text>(*this, "Image/Time");
    Progress = Element<eng::Image>(*this, "Image/Progress");
    auto refresh = EvtListener::Bind(this, &ADTip::OnTimeChange);
    EvtDispatcher::AddListener(Events::OnTimeChange, refresh);
    EvtDispatcher::AddListener(Events::OnInterstitialTimeChange, refresh);
}

// Bind builds a new listener here, and removal relies on it matching the one Awake added, so
// object and method must stay the same in both.
void ADTip::OnDestroy() {
    auto refresh = EvtListener::Bind(this, &ADTip::OnTimeChange);
    EvtDispatcher::RemoveListener(Events::OnTimeChange, refresh);
    EvtDispatcher::RemoveListener(Events::OnInterstitialTimeChange, refresh);
}

void ADTip::Start() {
    OnTimeChange();
}

void ADTip::OnEnable() {
    OnTimeChange();
}

void ADTip::OnTimeChange() {
    MaxADHandler* ads = MaxADHandler::Inst();
    Show(ads->MaxTime() - ads->TimeValue());
}

void ADTip::Show(float remaining) {
    eng::Transform* shown = transform()->GetChild(0);
    if (remaining > 5) {
        // Only the child is switched off; this component's own object stays active.
        if (shown) shown->gameObject()->SetActive(false);
        return;
    }
    if (shown) shown->gameObject()->SetActive(true);
    if (eng::Text* t = TimeTxt.get()) t->SetText(UIRoot::GetTimeStr(remaining, false));
    float fraction = std::clamp(remaining * 0.2f, 0.0f, 1.0f);
    eng::Image* progress = Progress.get();
    // At zero, the run begun at 1 second left is already heading to 0 and is left to finish.
    if (fraction == 0 || !progress) return;
    // Two refreshes can come in one second (both events): the newer run replaces the older.
    if (fill_) fill_.Kill();
    progress->SetFillAmount(fraction);
    // With 3 seconds left the fill starts at 0.6 and glides to 0.4, where the next one-second
    // refresh picks it up.
    fill_ = eng::tween::FillAmount(progress, std::clamp((remaining - 1) * 0.2f, 0.0f, 1.0f), 1)
                .SetEase(eng::Ease::Linear);
}
