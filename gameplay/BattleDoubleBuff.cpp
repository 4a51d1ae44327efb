/*
 * Start turns the game controller's double effect on and End turns it off, if a controller exists.
 */
#include "gameplay/BattleDoubleBuff.h"

#include "gameplay/GameContral.h"

namespace {
void Effect(bool on) {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    gc->DoubleBuff(on);
}
}  // namespace

void BattleDoubleBuff::Start() {
    BaseBuff::Start();
    Effect(true);
}

void BattleDoubleBuff::End() {
    BaseBuff::End();
    Effect(false);
}
