/*
 * Ties the player's both-handed eating to the main panel: the countdown replaces the offer button
 * on Start, and End hides it and requests a new offer.
 */
#include "gameplay/BothBuff.h"

#include "gameplay/GameContral.h"
#include "gameplay/Player.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (Player* p = gc->Player.get()) p->BothBuff(on);
}
}  // namespace

void BothBuff::Start() {
    BaseBuff::Start();
    ShowOfferButton(3, false);
    ShowCountdown(3, true);
    Effect(true);
}

void BothBuff::Update(float time) {
    BaseBuff::Update(time);
    SetCountdown(3, time);
}

void BothBuff::End() {
    BaseBuff::End();
    Effect(false);
    ShowCountdown(3, false);
    OfferAgain(3);
}

// Only the effect goes off; the countdown badge stays visible with its last value.
void BothBuff::Pause() {
    BaseBuff::Pause();
    Effect(false);
}

void BothBuff::Restore() {
    BaseBuff::Restore();
    Effect(true);
}
