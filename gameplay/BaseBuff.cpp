/*
 * Runs a buff's optional actions and gives the derived kinds access to the main panel's buff
 * controls, looking the panel up anew on each call so that no pointer to it is kept between calls.
 */
#include "gameplay/BaseBuff.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {
MainPanel* Panel() {
    return UIRoot::Opened<MainPanel>();
}
}  // namespace

BaseBuff::BaseBuff(std::string name, float duration, std::function<void()> startCB,
                   std::function<void(float)> updataCB, std::function<void()> endCB)
    : Name(std::move(name)),
      duration(duration),
      StartCB(std::move(startCB)),
      UpdataCB(std::move(updataCB)),
      EndCB(std::move(endCB)) {}

// Calling an empty std::function throws std::bad_function_call, hence the test here and in Update
// and End.
void BaseBuff::Start() {
    if (StartCB) StartCB();
}

void BaseBuff::Update(float time) {
    if (UpdataCB) UpdataCB(time);
}

void BaseBuff::End() {
    if (EndCB) EndCB();
}

// Only the flag changes; Update does not test it, so whoever counts down must.
void BaseBuff::Pause() {
    isPause = true;
}

void BaseBuff::Restore() {
    isPause = false;
}

void BaseBuff::ShowOfferButton(int index, bool show) {
    if (MainPanel* p = Panel())
        if (eng::Button* b = p->BuffButton(index)) b->gameObject()->SetActive(show);
}

// Toggles the text's parent, so the whole badge appears or disappears; a text without a parent is
// left alone.
void BaseBuff::ShowCountdown(int index, bool show) {
    if (MainPanel* p = Panel())
        if (eng::Text* t = p->BuffTimeText(index))
            if (eng::Transform* badge = t->transform()->parent())
                badge->gameObject()->SetActive(show);
}

// Writes the text only; visibility is left to ShowCountdown.
void BaseBuff::SetCountdown(int index, float seconds) {
    if (MainPanel* p = Panel())
        if (eng::Text* t = p->BuffTimeText(index)) t->SetText(UIRoot::GetTimeStr(seconds, false));
}

void BaseBuff::OfferAgain(int index) {
    if (MainPanel* p = Panel()) p->ShowBuff(index);
}
