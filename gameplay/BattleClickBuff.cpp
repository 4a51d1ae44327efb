/*
 * Start turns the game controller's click effect on and End turns it off, if a controller exists.
 */
#include "gameplay/BattleClickBuff.h"

#include "gameplay/GameContral.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    gc->ClickBuff(on);
}
}  // namespace

void BattleClickBuff::Start() {
    BaseBuff::Start();
    Effect(true);
}

void BattleClickBuff::End() {
    BaseBuff::End();
    Effect(false);
}
