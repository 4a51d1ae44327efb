// The ranking list: building from the saved run times, rival scores, the sort (ties keep their
// order), ranks and the player's movement, the six-row excerpt and the 30-second advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "core/EvtDispatcher.h"
#include "gameplay/AIMember.h"
#include "gameplay/PlayerMember.h"
#include "gameplay/RankingListControl.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

// Builds a ranking from table rows and saved run times, then checks its order, ranks, excerpt and
// timed advance. Build fills the tables and the record before Init, because Init reads both.
// Afterwards a test changes a score through the player's best height or a rival's time and calls
// Reorder, which sorts the members and writes their ranks. Sorting is compared with a separately
// computed order by pointer, so swapped ties are noticed as well.
class RankingListTest : public WorldFixture {
  protected:
    RankingListControl* ranking = nullptr;
    // Rivals with base scores 100, 90, ..., 10.
    void Build(int rivals = 10) {
        for (int i = 0; i < rivals; ++i) {
            auto* r = tables->add_m_aidata();
            r->set_id(i + 1);
            r->set_name(eng::Log::Concat("R", i + 1));
            // Row 0 gets 100 and row 9 gets 10. A longer list goes on downwards: with 30 rivals
            // the last base is 100 - 290 = -190.
            r->set_basevalue(100.0 - 10.0 * i);
        }
        // One zero per rival makes this a new save whose length matches the table.
        data->AIActiveTimes.assign(size_t(rivals), 0.0f);
        ranking = eng::GameObject::Create("Ranking")->AddComponent<RankingListControl>();
        ranking->Init();
    }
    std::vector<int> ExcerptRanks() {
        std::vector<int> out;
        for (BaseMember* m : ranking->GetRankingList()) out.push_back(m->Rank());
        return out;
    }
    // Puts the player at `rank` (1-based) among the rivals.
    void PlaceAt(int rank) {
        std::vector<double> scores;
        for (BaseMember* m : ranking->Members)
            if (!m->IsPlayer) scores.push_back(m->Score());
        // Sorting through reverse iterators leaves the scores in descending order.
        std::sort(scores.rbegin(), scores.rend());
        size_t i = size_t(rank - 1);
        // The player goes one point above the best rival for rank 1, to zero for the last rank,
        // and otherwise halfway between two neighbours. For rank 6 those are the rivals with bases
        // 60 and 50, giving about 55. Zero is last only while every rival scores above it, as with
        // the default ten.
        data->MaxPlayerHight = i == 0               ? float(scores[0] + 1)
                               : i >= scores.size() ? 0.0f
                                                    : float((scores[i - 1] + scores[i]) / 2);
        ranking->Reorder();
        ASSERT_EQ(ranking->playerMember->Rank(), rank);
    }
};

TEST_F(RankingListTest, ANewSaveGivesEachRivalOneAdvanceAndItsScore) {
    Build();
    ASSERT_EQ(ranking->Members.size(), 11u);
    for (AIMember* rival : ranking->AIMembers) {
        EXPECT_GE(rival->RunTime, 0.6f);
        EXPECT_LE(rival->RunTime, 1.4f);
        // The saved time is found by the rival's own index, not by its place in the ranking, which
        // changes with every sort.
        EXPECT_EQ(data->AIActiveTimes[size_t(rival->Index)], rival->RunTime);
        // The exponential is taken in float and only then widened, since a double calculation
        // would differ by more than this check allows. Base 100 with run time 1 gives about 100.5.
        EXPECT_DOUBLE_EQ(rival->score,
                         rival->Data->basevalue() * double(std::exp(0.005f * rival->RunTime)));
    }
    EXPECT_EQ(ranking->playerMember->Rank(), 11);  // no best height yet: below every rival
    EXPECT_EQ(ranking->Members.back(), ranking->playerMember);
    EXPECT_TRUE(ranking->IsInitFinish);
}

// An entry with a fixed score.
struct Fixed : BaseMember {
    // Left changeable so that a test can replace the score after construction.
    double s;
    std::string n;
    Fixed(std::string name, double score) : s(score), n(std::move(name)) {}
    double Score() const override { return s; }
    std::string Name() const override { return n; }
};

TEST_F(RankingListTest, TheSortIsDescendingAndEqualScoresKeepTheirOrder) {
    ranking = eng::GameObject::Create("Ranking")->AddComponent<RankingListControl>();
    Fixed a("a", 5), b("b", 7), c("c", 5), d("d", 7), p("you", 5);
    std::vector<BaseMember*> list = {&a, &b, &c, &d, &p};
    ranking->BubbleSort(list);
    std::string order;
    for (BaseMember* m : list) order += m->Name() + " ";
    EXPECT_EQ(order, "b d a c you ");

    // A thousand entries with many ties and infinite scores, and a list with a score that is not
    // a number: the order is the one adjacent swaps of the strictly lower give.
    auto reference = [](std::vector<BaseMember*> v) {
        for (size_t i = 0; i + 1 < v.size(); ++i)
            for (size_t j = 0; j + 1 < v.size() - i; ++j)
                if (v[j]->Score() < v[j + 1]->Score()) std::swap(v[j], v[j + 1]);
        return v;
    };
    std::vector<std::unique_ptr<Fixed>> many;
    for (int i = 0; i < 1000; ++i) {
        const double s = i % 97 == 0 ? HUGE_VAL : i % 89 == 0 ? -HUGE_VAL : double((i * 7919) % 37);
        many.push_back(std::make_unique<Fixed>(std::to_string(i), s));
    }
    for (bool withNaN : {false, true}) {
        SCOPED_TRACE(withNaN);
        if (withNaN) many[500]->s = std::nan("");
        std::vector<BaseMember*> sorted;
        for (auto& m : many) sorted.push_back(m.get());
        const std::vector<BaseMember*> expected = reference(sorted);
        ranking->BubbleSort(sorted);
        EXPECT_EQ(sorted, expected);
    }
    // Sorted, then a few scores moved (as the periodic advance does): nearly in order.
    many[500]->s = 3;
    std::vector<BaseMember*> list2;
    for (auto& m : many) list2.push_back(m.get());
    ranking->BubbleSort(list2);
    for (int i : {3, 40, 41, 600, 999}) many[size_t(i)]->s += (i % 2 ? 1.5 : -2.5);
    const std::vector<BaseMember*> expected = reference(list2);
    ranking->BubbleSort(list2);
    EXPECT_EQ(list2, expected);
}

TEST_F(RankingListTest, TheExcerptShowsTheTopThreeAndThePlayersNeighbours) {
    Build(10);  // eleven entries
    // The last three rows centre on the player but stay within ranks 4 to 11. Rank 8 gives 7, 8,
    // 9; rank 1 falls back to 4, 5, 6; and rank 11 would need a twelfth entry, so it gives 9, 10,
    // 11.
    struct Case {
        int rank;
        std::vector<int> shown;
    } cases[] = {
        {1, {1, 2, 3, 4, 5, 6}}, {5, {1, 2, 3, 4, 5, 6}},    {6, {1, 2, 3, 5, 6, 7}},
        {8, {1, 2, 3, 7, 8, 9}}, {11, {1, 2, 3, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        PlaceAt(c.rank);
        EXPECT_EQ(ExcerptRanks(), c.shown);
    }
}

TEST_F(RankingListTest, EveryRankWriteRecordsThePlayersMovement) {
    PlayerMember m;
    struct Step {
        int rank, state;
    } steps[] = {{991, -1}, {991, 0}, {5, 1}, {6, -1}};  // the first sort comes from rank 0
    for (const Step& s : steps) {
        m.SetRank(s.rank);
        EXPECT_EQ(m.State, s.state) << s.rank;
    }
    Build();
    EXPECT_EQ(ranking->playerMember->State, 0);  // Init sorts twice: the second changes nothing
}

TEST_F(RankingListTest, MovingOnlyThePlayerGivesTheOrderOfAFullSort) {
    Build(30);
    // The fixed seed repeats the same sequence on every run, so a failing step can be reproduced.
    std::mt19937 draw(3);
    for (int step = 0; step < 300; ++step) {
        // Copied before any score changes, because ties must keep the order of the previous step.
        std::vector<BaseMember*> expected = ranking->Members;
        // Moving the player alone is not enough on these steps, so Reorder must also place a rival
        // whose score has changed.
        if (step % 17 == 0) {
            ranking->AIMembers[size_t(step) % 30]->SetTime(5);  // a rival changes too
        } else if (step % 3 == 0) {
            // exactly a rival's score: ties keep the previous order
            data->MaxPlayerHight = float(ranking->AIMembers[draw() % 30]->score);
        } else {
            data->MaxPlayerHight = float(draw() % 120);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](BaseMember* a, BaseMember* b) { return a->Score() > b->Score(); });
        ranking->Reorder();
        ASSERT_EQ(ranking->Members, expected) << step;
        // Rivals the player has passed need new ranks too, so every position is checked.
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(expected[i]->Rank(), int(i) + 1);
    }
}

// The height refresh asks for a reorder on every frame: one that would write nothing raises no
// event, but every one that records a movement (even back to "unchanged") does.
TEST_F(RankingListTest, AReorderRaisesTheUpdateUnlessNothingMovedSinceAStillOne) {
    Build();
    int raised = 0;
    const int key = 0;
    EvtDispatcher::AddListener(Events::OnRankingListUpdate,
                               EvtListener::Keyed(this, &key, [&](const EvtArgs&) { ++raised; }));
    struct Step {
        const char* what;
        float hight;  // the player's score before the reorder
        int rival;    // a rival that gains run time first (-1: none)
        bool raises;
        int state;
    } steps[] = {
        {"nothing changed after Init", 0, -1, false, 0},
        {"the player climbs to first", 500, -1, true, 1},
        {"the same score, the climb recorded as still", 500, -1, true, 0},
        {"still again", 500, -1, false, 0},
        {"a rival advances", 500, 3, true, 0},
        {"a score change that keeps the place", 501, -1, true, 0},
        {"and nothing", 501, -1, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        data->MaxPlayerHight = s.hight;
        if (s.rival >= 0) ranking->AIMembers[size_t(s.rival)]->SetTime(1);
        raised = 0;
        ranking->Reorder();
        EXPECT_EQ(raised, s.raises ? 1 : 0);
        EXPECT_EQ(ranking->playerMember->State, s.state);
        for (size_t i = 0; i < ranking->Members.size(); ++i)
            EXPECT_EQ(ranking->Members[i]->Rank(), int(i) + 1);
    }
}

TEST_F(RankingListTest, RivalsAdvanceOnlyOnceMoreThanThirtySecondsHavePassed) {
    Build();
    // Taken after Init, which has already given each rival one advance.
    float before = ranking->AIMembers[0]->RunTime;
    for (int i = 0; i < 299; ++i) ranking->Advance(0.1f);  // 29.9 s
    EXPECT_EQ(ranking->AIMembers[0]->RunTime, before);
    // Three hundred float additions of 0.1 need not come to exactly 30, so up to three more steps
    // are allowed. The loop stops once the timer is back at zero, before another step could add to
    // it.
    for (int i = 0; i < 3 && ranking->TimeValue != 0; ++i) ranking->Advance(0.1f);
    // The smallest advance is 0.6; the margin of 0.01 absorbs float rounding.
    EXPECT_GT(ranking->AIMembers[0]->RunTime, before + 0.59f);
    EXPECT_EQ(ranking->TimeValue, 0);
}

TEST_F(RankingListTest, ASavedListOfAnotherLengthIsReadAsFarAsItGoes) {
    for (int i = 0; i < 3; ++i) tables->add_m_aidata()->set_basevalue(10);
    // Only the first rival has a saved time: it continues from 100 with an advance of at least
    // 0.6. The record is then brought to one entry per rival.
    data->AIActiveTimes = {100};
    ranking = eng::GameObject::Create("Ranking")->AddComponent<RankingListControl>();
    ranking->Init();
    EXPECT_TRUE(log.Contains("1 saved run times for 3 rivals"));
    ASSERT_EQ(ranking->AIMembers.size(), 3u);
    EXPECT_GE(ranking->AIMembers[0]->RunTime, 100.6f);
    EXPECT_EQ(data->AIActiveTimes.size(), 3u);
}

}  // namespace
