// The buff timer: adding and extending, the per-frame countdown that visits every buff once,
// pausing through a battle, ending, and the main buffs' effects on the world.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/BattleDoubleBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// Buff kinds that record their life cycle.
struct Journal {
    // Starts, updates and ends of the probes in the order they happen, so a whole sequence can be
    // compared as one list.
    std::vector<std::string> lines;
};
// N makes each instantiation its own type with its own name, `Probe1`, `Probe2` and so on, so
// lookups by type and by name can both tell the kinds apart.
template <int N>
struct ProbeBuff : BaseBuff {
    Journal* j;
    // The callback captures the parameter and not `j`, because the base is built first, before `j`
    // has a value.
    ProbeBuff(Journal* journal, float d)
        : BaseBuff(eng::Log::Concat("Probe", N), d, nullptr,
                   [journal](float t) {
                       // Whole tenths, cut towards zero, keep float digits out of the log: 4 s
                       // left becomes `U3:40`, the -1 of an endless buff `U2:-10`.
                       journal->lines.push_back(eng::Log::Concat("U", N, ":", int(t * 10)));
                   }),
          j(journal) {}
    void Start() override { j->lines.push_back(eng::Log::Concat("S", N)); }
    void End() override { j->lines.push_back(eng::Log::Concat("E", N)); }
};

// The tests count the whole buff list, so they rely on the manager being empty when each one
// begins.
class BuffMgrTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    BuffMgr& mgr = BuffMgr::Inst();
    Journal j;
};

TEST_F(BuffMgrTest, ASecondGrantOfAKindExtendsTheFirstWithoutStartingItAgain) {
    mgr.AddBuff(std::make_unique<ProbeBuff<1>>(&j, 45));
    mgr.BuffUpdate(35);  // 10 s left
    mgr.AddBuff(std::make_unique<ProbeBuff<1>>(&j, 45));
    ASSERT_EQ(mgr.allbuffs.size(), 1u);
    // `startTime` holds the time left and `duration` the total granted: 45 - 35 + 45 = 55 and 45 +
    // 45 = 90.
    EXPECT_FLOAT_EQ(mgr.allbuffs[0]->startTime, 55);
    EXPECT_FLOAT_EQ(mgr.allbuffs[0]->duration, 90);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "S1"), 1);

    mgr.AddBuff(std::make_unique<ProbeBuff<2>>(&j, -1));  // endless: a second grant changes nothing
    mgr.AddBuff(std::make_unique<ProbeBuff<2>>(&j, 30));
    EXPECT_EQ(mgr.GetBuff<ProbeBuff<2>>()->duration, -1);
    // Probe 2 was added last and is updated last, so its line closes the journal.
    mgr.BuffUpdate(1);
    EXPECT_EQ(j.lines.back(), "U2:-10");  // endless buffs get Update(-1)
}

TEST_F(BuffMgrTest, TwoBuffsEndingInOneFrameBothEndAndTheNextStillCountsDown) {
    mgr.AddBuff(std::make_unique<ProbeBuff<1>>(&j, 1));
    mgr.AddBuff(std::make_unique<ProbeBuff<2>>(&j, 1));
    mgr.AddBuff(std::make_unique<ProbeBuff<3>>(&j, 5));
    j.lines.clear();
    // Both 1 s buffs reach 0 while the list is being walked. A removal that shifted the list under
    // the loop would skip a neighbour and lose `U2:0` or `U3:40`. The update with 0 comes before
    // End.
    mgr.BuffUpdate(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"U1:0", "E1", "U2:0", "E2", "U3:40"}));
    EXPECT_EQ(mgr.allbuffs.size(), 1u);
}

TEST_F(BuffMgrTest, APausedBuffKeepsItsTimeAndCountsAsPresentButNotRunning) {
    mgr.AddBuff(std::make_unique<ProbeBuff<1>>(&j, 45));
    mgr.AddBuff(std::make_unique<ProbeBuff<2>>(&j, 25));  // another kind, unaffected
    mgr.BuffUpdate(5);
    mgr.GetBuff<ProbeBuff<1>>()->Pause();
    // Probe 2 had 20 s left and runs out here, while probe 1 stays at 45 - 5 = 40.
    mgr.BuffUpdate(25);  // a battle
    EXPECT_TRUE(mgr.HasBuff<ProbeBuff<1>>());
    EXPECT_TRUE(mgr.HasBuff("Probe1"));
    EXPECT_FALSE(mgr.IsBuffRuning<ProbeBuff<1>>());
    EXPECT_FALSE(mgr.HasBuff<ProbeBuff<2>>());
    mgr.GetBuff<ProbeBuff<1>>()->Restore();
    EXPECT_TRUE(mgr.IsBuffRuning<ProbeBuff<1>>());
    EXPECT_FLOAT_EQ(mgr.GetBuff("Probe1")->startTime, 40);
}

TEST_F(BuffMgrTest, StopAllBuffEndsEveryBuffPausedOnesIncluded) {
    mgr.AddBuff(std::make_unique<ProbeBuff<1>>(&j, 45));
    mgr.AddBuff(std::make_unique<ProbeBuff<2>>(&j, 45));
    mgr.GetBuff<ProbeBuff<2>>()->Pause();
    j.lines.clear();
    mgr.StopAllBuff();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"E1", "E2"}));
    EXPECT_FALSE(mgr.HasBuff());
}

TEST_F(BuffMgrTest, KindsAreExact) {
    // The battle kind goes in first, so a lookup that accepted any name containing `DoubleBuff`
    // would merge the second grant into it and leave one buff.
    mgr.AddBuff(std::make_unique<BattleDoubleBuff>("BattleDoubleBuff", 25));
    mgr.AddBuff(std::make_unique<DoubleBuff>("DoubleBuff", 45));
    EXPECT_EQ(mgr.allbuffs.size(), 2u);
    EXPECT_EQ(mgr.GetBuff<DoubleBuff>()->Name, "DoubleBuff");
}

class MainBuffTest : public WorldFixture {};

TEST_F(MainBuffTest, TheClickBuffAcceleratesShowsItsCountdownAndIsOfferedAgainAtItsEnd) {
    LoadWorld();
    GameContral* gc = GameContral::Inst;
    MainPanel* panel = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(panel, nullptr);
    gc->AddClickBuff();
    eng::GameObject* badge = panel->ClickBuffTime->transform()->parent()->gameObject();
    EXPECT_TRUE(gc->HasAccelerateBuff);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(gc->Player->transform()->Find("Model/Model/ClickHand")->gameObject()->activeSelf());
    Run(1);
    EXPECT_EQ(panel->ClickBuffTime->text(), "00:44");  // the time after the frame's decrement
    BuffMgr::Inst().GetBuff<ClickBuff>()->Pause();
    EXPECT_FALSE(gc->HasAccelerateBuff);
    BuffMgr::Inst().GetBuff<ClickBuff>()->Restore();
    // 44 s are left; the extra tenth absorbs the rounding to whole frames.
    Run(44.1);
    EXPECT_FALSE(BuffMgr::Inst().HasBuff());
    EXPECT_FALSE(gc->HasAccelerateBuff);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(panel->ClickBuff->gameObject()->activeSelf());
    Run(30.1);
    EXPECT_TRUE(panel->ClickBuff->gameObject()->activeSelf());  // offered again 30 s later
}

TEST_F(MainBuffTest, TheBothBuffMakesThePlayerEatWithBothHands) {
    LoadWorld();
    Player* player = GameContral::Inst->Player.get();
    GameContral::Inst->AddBothBuff();
    EXPECT_TRUE(player->IsBoth);
    EXPECT_TRUE(player->RightItems->gameObject()->activeSelf());
    EXPECT_TRUE(player->animator->GetBool("IsBoth"));
    // Stopping through the manager must undo the effect on the player too, not just empty the
    // list.
    BuffMgr::Inst().StopAllBuff();
    EXPECT_FALSE(player->IsBoth);
}

}  // namespace
