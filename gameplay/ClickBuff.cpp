/*
 * Adds the controller's click effect and panel slot 1 to the base buff's life cycle. Each override
 * runs the base step first; Pause and Restore switch only the effect, not the button or badge.
 */
#include "gameplay/ClickBuff.h"

#include "gameplay/GameContral.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    gc->ClickBuff(on);
}
}  // namespace

void ClickBuff::Start() {
    BaseBuff::Start();
    ShowOfferButton(1, false);
    ShowCountdown(1, true);
    Effect(true);
}

void ClickBuff::Update(float time) {
    BaseBuff::Update(time);
    SetCountdown(1, time);
}

void ClickBuff::End() {
    BaseBuff::End();
    Effect(false);
    ShowCountdown(1, false);
    OfferAgain(1);
}

void ClickBuff::Pause() {
    BaseBuff::Pause();
    Effect(false);
}

void ClickBuff::Restore() {
    BaseBuff::Restore();
    Effect(true);
}
