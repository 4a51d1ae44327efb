/*
 * Adds the player's glow, switched through the controller, and panel slot 2 to the base buff's
 * life cycle. Base steps run first, and Pause and Restore touch only the glow here.
 */
#include "gameplay/DoubleBuff.h"

#include "gameplay/GameContral.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    gc->DoubleBuff(on);
}
}  // namespace

void DoubleBuff::Start() {
    BaseBuff::Start();
    ShowOfferButton(2, false);
    ShowCountdown(2, true);
    Effect(true);
}

void DoubleBuff::Update(float time) {
    BaseBuff::Update(time);
    SetCountdown(2, time);
}

void DoubleBuff::End() {
    BaseBuff::End();
    Effect(false);
    ShowCountdown(2, false);
    OfferAgain(2);
}

void DoubleBuff::Pause() {
    BaseBuff::Pause();
    Effect(false);
}

void DoubleBuff::Restore() {
    BaseBuff::Restore();
    Effect(true);
}
