/*
 * Start turns on the player's both-handed eating and End turns it off; without a controller or
 * player the effect is skipped.
 */
#include "gameplay/BattleBothBuff.h"

#include "gameplay/GameContral.h"
#include "gameplay/Player.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (Player* p = gc->Player.get()) p->BothBuff(on);
}
}  // namespace

void BattleBothBuff::Start() {
    BaseBuff::Start();
    Effect(true);
}

void BattleBothBuff::End() {
    BaseBuff::End();
    Effect(false);
}
