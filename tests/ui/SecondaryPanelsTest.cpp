// The secondary panels: offline earnings, the ranking list, the settings switches and pages, the
// loading overlay, the skin red point and the rating request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerModel.h"
#include "engine/platform/Application.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Graphic.h"
#include "gameplay/BaseMember.h"
#include "gameplay/OfflineControl.h"
#include "gameplay/PlayerMember.h"
#include "gameplay/RankingListControl.h"
#include "tests/ui/PanelsFixture.h"
#include "ui/LoadPanel.h"
#include "ui/OfflinePanel.h"
#include "ui/RankingListPanel.h"
#include "ui/ReceivedPanel.h"
#include "ui/RedPoint.h"
#include "ui/SettingPanel.h"

namespace {

// Carries no setup of its own, so these tests start from the panels fixture with the main panel
// already open; the offline and ranking tests add their own state in separate fixtures.
class SecondaryPanelsTest : public PanelsFixture {};

// ------------------------------------------------------------------ offline earnings

class OfflineEarningsTest : public PanelsFixture {
  protected:
    // Runs after the base constructor has filled the tables and opened the main panel. The extra
    // frame lets the control take its starting moment, so the first Away of a test is measured
    // against a control that is already running.
    void SetUp() override {
        eng::GameObject::Create("OfflineControl")->AddComponent<OfflineControl>();
        Frame();  // the first check of a first start: nothing; the moment of play is recorded
    }
    // Leaves the game for `minutes` of device time and comes back.
    void Away(double minutes) {
        // The clock moves between losing and regaining focus, with no frame in between, so a test
        // sees the result of the return itself. Negative minutes imitate a device clock that was
        // set back.
        engine().SetFocus(false);
        engine().clock().Shift(minutes * 60);
        engine().SetFocus(true);
    }
    OfflinePanel* Offline() { return root()->Get<OfflinePanel>(); }
};

TEST_F(OfflineEarningsTest, PaysForTheMinutesAwayUpToTwoHours) {
    // Item 0 bites for 1 and the offline track's first level is worth 0.25: 15 a minute.
    struct Case {
        double minutes;
        bool panel;
        double amount;
    };
    for (Case c :
         {Case{4, false, 0}, Case{6, true, 90}, Case{600, true, 1800}, Case{-30, false, 0}}) {
        SCOPED_TRACE(c.minutes);
        Away(c.minutes);
        OfflinePanel* offline = Offline();
        ASSERT_EQ(offline != nullptr, c.panel);
        if (!offline) continue;
        EXPECT_NEAR(offline->money, c.amount, 1e-3);
        EXPECT_EQ(TextOf(offline, "Root/Money/Num"), UIRoot::GetNumStr(c.amount, 0));
        Press(offline, "Close");
        Frame();
    }
    // The amount follows the eaten item and the offline track.
    data->CurrentWorld().CurrentItemIndex = 3;  // bites for 4
    data->OffineItemLV = 2;                     // worth 0.5
    EXPECT_NEAR(OfflinePanel::Earnings(10), 10 * 60 * 4 * 0.5, 1e-6);
    EXPECT_EQ(OfflinePanel::Earnings(std::nan("")), 0);
}

TEST_F(OfflineEarningsTest, IsPaidOnceWhenThePanelCloses) {
    // A non-zero start shows that the earnings are added to the balance and don't replace it.
    data->Money = 7;
    Away(10);
    Away(6);  // a second absence while the panel is still open adds its earnings
    OfflinePanel* offline = Offline();
    ASSERT_NE(offline, nullptr);
    // The two absences are worth 10 x 15 = 150 and 6 x 15 = 90, together 240; closing the panel
    // then brings the money from 7 to 247.
    EXPECT_NEAR(offline->money, 240, 1e-3);
    Press(offline, "Close");
    EXPECT_EQ(data->Money, 247);  // credited at once; the coins only fly
    Frame();
    EXPECT_EQ(Offline(), nullptr);
    // Two absences too short to earn anything. If the paid minutes were still counted, a panel
    // would open again here or the balance would move past 247.
    Away(0.5);
    Away(0);
    EXPECT_EQ(Offline(), nullptr);
    EXPECT_EQ(data->Money, 247);
}

// The amount shown waits in the record with the stamp that measured it: a run that ends with
// the panel open, after a save point (a kill) or at its last one (a quit), shows it again at the
// next start, where it is paid once.
TEST_F(OfflineEarningsTest, EarningsShownButNotCollectedComeBackAtTheNextStart) {
    data->Money = 7;
    Away(10);
    ASSERT_NE(Offline(), nullptr);
    const std::string saved = data->ToJson().dump();  // the record as the store keeps it

    // The next start: the run's panel and offline check are gone, the record is read again.
    root()->Close<OfflinePanel>();
    eng::GameObject::Destroy(OfflineControl::Inst->gameObject());
    Frame();
    data->Fill(nlohmann::json::parse(saved));
    eng::GameObject::Create("OfflineControl")->AddComponent<OfflineControl>();
    Frame();
    OfflinePanel* offline = Offline();
    ASSERT_NE(offline, nullptr);
    EXPECT_NEAR(offline->money, 150, 1e-3);
    EXPECT_EQ(TextOf(offline, "Root/Money/Num"), "150");
    Press(offline, "Close");
    EXPECT_EQ(data->Money, 157);
    EXPECT_EQ(data->OfflineMoney, 0);
    Frame();
    Away(1);
    EXPECT_EQ(Offline(), nullptr);
    EXPECT_EQ(data->Money, 157);
}

TEST_F(OfflineEarningsTest, StaysAboveAMainPanelOpenedAfterIt) {
    // A cold start: the offline check opens its panel before the world opens the main panel.
    root()->Close<MainPanel>();
    Frame();
    Away(10);
    OfflinePanel* offline = Offline();
    ASSERT_NE(offline, nullptr);
    MainPanel* main = Open();
    ASSERT_NE(main, nullptr);
    // The main panel has to start out on top, otherwise the comparison after the next frame would
    // hold without the offline panel having been raised.
    ASSERT_GT(main->currentSortLayer, offline->currentSortLayer);
    Frame();
    EXPECT_GT(offline->currentSortLayer, main->currentSortLayer);
    // The next panel still opens above both.
    EXPECT_GT(root()->Add<SettingPanel>()->currentSortLayer, offline->currentSortLayer);
}

// ------------------------------------------------------------------ ranking list

// A rival of a hand-made list.
struct Rival : BaseMember {
    // Name and score are fixed at construction; the rank is set from outside through SetRank.
    Rival(std::string n, double s) : name(std::move(n)), score(s) {}
    std::string Name() const override { return name; }
    double Score() const override { return score; }
    std::string name;
    double score;
};

class RankingTest : public PanelsFixture {
  protected:
    // A list of `rivals` rivals scored 1000, 900, ... with the player placed at `playerPlace`.
    void MakeList(int rivals, int playerPlace) {
        // The list holds plain pointers: the rivals belong to `owned` and the player to the
        // fixture. `playerPlace` counts from 1 and may be at most `rivals` + 1, which puts the
        // player last. Ranks are given by position once everyone is in, so scores don't decide the
        // order.
        list = eng::GameObject::Create("RankingListControl")->AddComponent<RankingListControl>();
        for (int i = 0; i < rivals; ++i)
            owned.push_back(std::make_unique<Rival>("R" + std::to_string(i), 1000.0 - 100 * i));
        for (auto& r : owned) list->Members.push_back(r.get());
        list->Members.insert(list->Members.begin() + (playerPlace - 1), &player);
        list->playerMember = &player;
        for (size_t i = 0; i < list->Members.size(); ++i) list->Members[i]->SetRank(int(i) + 1);
    }
    // Joins the indexes of the rows whose own-player mark is visible, so comparing with "4" also
    // proves that no second row is marked; rows 3 and 4 together would give "34".
    std::string Highlighted(RankingListPanel* p) {
        std::string rows;
        for (size_t i = 0; i < p->RankItems.size(); ++i)
            if (IsShown(p, "RankingList/Item" + std::to_string(i) + "/Mine"))
                rows += std::to_string(i);
        return rows;
    }
    RankingListControl* list = nullptr;
    std::vector<std::unique_ptr<Rival>> owned;
    PlayerMember player;
};

TEST_F(RankingTest, SixRowsWithThePlayersOwnHighlighted) {
    data->MaxPlayerHight = 12.5f;
    MakeList(20, 9);
    const size_t listeners = EvtDispatcher::ListenerCount(Events::OnRankingListUpdate);
    RankingListPanel* p = root()->Add<RankingListPanel>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->RankItems.size(), 6u);
    EXPECT_EQ(Highlighted(p), "4");  // #1, #2, #3, then #8, the player #9, #10
    EXPECT_EQ(TextOf(p, "RankingList/Item3/Rank"), "8");
    EXPECT_EQ(TextOf(p, "RankingList/Item4/Name"), "我");
    EXPECT_EQ(TextOf(p, "RankingList/Item4/Score"), "13 kg");
    EXPECT_EQ(TextOf(p, "RankingList/Item0/Score"), "1.00K kg");
    // Gold, silver and bronze badges for the first three places, the plain one after.
    auto medal = [&](int row) {
        auto* img = Get<eng::Image>(p, "RankingList/Item" + std::to_string(row) + "/Medal");
        return img && img->sprite() ? img->sprite()->name : std::string("<none>");
    };
    EXPECT_EQ(medal(0), "Panels/Medal1");
    EXPECT_EQ(medal(1), "Panels/Medal2");
    EXPECT_EQ(medal(2), "Panels/Medal3");
    EXPECT_EQ(medal(3), "Panels/Medal");

    // The player moves to the top: the list redraws on the ranking event.
    list->Members.erase(list->Members.begin() + 8);
    list->Members.insert(list->Members.begin(), &player);
    for (size_t i = 0; i < list->Members.size(); ++i) list->Members[i]->SetRank(int(i) + 1);
    EvtDispatcher::Trigger(Events::OnRankingListUpdate);
    EXPECT_EQ(Highlighted(p), "0");

    Press(p, "Close");
    Frame();
    EXPECT_EQ(root()->Get<RankingListPanel>(), nullptr);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnRankingListUpdate), listeners);
}

TEST_F(RankingTest, AShortListFillsOnlyTheRowsItHas) {
    // Two rivals with the player third make three members, fewer than the six rows: rows 0 to 2
    // are used and rows 3 to 5 must be hidden.
    MakeList(2, 3);
    RankingListPanel* p = root()->Add<RankingListPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsShown(p, "RankingList/Item2"));
    EXPECT_EQ(Highlighted(p), "2");
    for (int i = 3; i < 6; ++i) EXPECT_FALSE(IsShown(p, "RankingList/Item" + std::to_string(i)));
}

// ------------------------------------------------------------------ settings

// How a switch looks: colour of the track, knob position, the two knob faces' alpha.
std::string Look(SettingPanel* p, const std::string& path) {
    // `path` must name a switch in the layout. Its first child is the knob, whose children 0 and 1
    // are the two faces.
    eng::Transform* sw = p->transform()->Find(path);
    eng::Transform* knob = sw->GetChild(0);
    auto alpha = [&](int i) {
        return knob->GetChild(i)->gameObject()->GetComponent<eng::Image>()->alpha();
    };
    const eng::Color c = sw->gameObject()->GetComponent<eng::Image>()->color();
    char buf[128];
    // Colours are scaled to 0-255 and everything is rounded to whole numbers, so a finished switch
    // compares exactly with a fixed string and tiny float errors from the animation don't matter.
    std::snprintf(buf, sizeof buf, "%.0f,%.0f,%.0f x%.0f %.0f/%.0f", c.r * 255, c.g * 255,
                  c.b * 255, knob->localPosition().x, alpha(0), alpha(1));
    return buf;
}

TEST_F(SecondaryPanelsTest, SwitchesAreDrawnAtOnceAndToggleTheSavedFlags) {
    // Set before the panel is added, since the switches take their look from the record at that
    // moment. Music is left as the default record has it, which gives one switch in each state.
    data->HasVibrations = false;
    SettingPanel* p = root()->Add<SettingPanel>();
    ASSERT_NE(p, nullptr);
    const std::string on = "34,212,95 x30 0/1", off = "144,148,160 x-30 1/0";
    EXPECT_EQ(Look(p, "Root/MusicBtn"), on);  // before any frame: no animation
    EXPECT_EQ(Look(p, "Root/VibrationtBtn"), off);
    EXPECT_EQ(TextOf(p, "Root/LV"), "V " + eng::Application::version());

    Press(p, "Root/MusicBtn");
    EXPECT_FALSE(data->HasMusic);
    Run(0.25);
    EXPECT_NE(Look(p, "Root/MusicBtn"), on);  // on its way
    EXPECT_NE(Look(p, "Root/MusicBtn"), off);
    // The second press reverses a running animation. The flag must flip at once, and the switch
    // must settle on the new state without the first animation pulling it back.
    Press(p, "Root/MusicBtn");  // back before the first animation ended
    EXPECT_TRUE(data->HasMusic);
    Run(0.6);
    EXPECT_EQ(Look(p, "Root/MusicBtn"), on);

    Press(p, "Root/VibrationtBtn");
    EXPECT_TRUE(data->HasVibrations);
    Run(0.6);
    EXPECT_EQ(Look(p, "Root/VibrationtBtn"), on);

    for (int i = 0; i < 11; ++i) Press(p, "Root/Debug");
    EXPECT_EQ(p->debugNum, 0);
}

TEST_F(SecondaryPanelsTest, LegalPagesOpenInTheBrowser) {
    engine().mutableSettings().Set("legal.privacy_page_url", "https://example.com/privacy_policy/");
    SettingPanel* p = root()->Add<SettingPanel>();
    ASSERT_NE(p, nullptr);
    Press(p, "Root/Privacy");
    Press(p, "Root/Terms");  // not configured: one line, nothing opened
    // Comparing the whole list proves that the privacy page was opened once and that the terms
    // button added nothing.
    EXPECT_EQ(engine().application().openedUrls(),
              std::vector<std::string>{"https://example.com/privacy_policy/"});
    EXPECT_TRUE(log_.Contains("legal.terms_page_url"));
    Press(p, "Root/Close");
    Frame();
    EXPECT_EQ(root()->Get<SettingPanel>(), nullptr);
}

// ------------------------------------------------------------------ loading, red point, rating

TEST_F(SecondaryPanelsTest, LoadingTextStepsAndBarFillsUntilTheOverlayCloses) {
    LoadPanel* load = root()->Add<LoadPanel>();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetCurrentSortLayer(), 99);
    const std::string word = engine().localization().Get("load_Loading");
    EXPECT_EQ(load->text->text(), word + "...");
    ASSERT_TRUE(load->bar);
    EXPECT_EQ(load->bar->fillAmount(), 0);
    std::vector<std::string> steps;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        Frame();
        if (steps.empty() || steps.back() != load->text->text())
            steps.push_back(load->text->text());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{word + "...", word, word + ".", word + "..",
                                               word + "...", word, word + "."}));

    // With no closing time known the bar creeps on without filling up; Show fills the rest by
    // the closing time.
    EXPECT_GT(load->bar->fillAmount(), 0.5f);
    EXPECT_LT(load->bar->fillAmount(), LoadPanel::kOpenFill);

    bool done = false;
    load->Show(1, [&] { done = true; });
    Run(0.9);
    EXPECT_FALSE(done);
    EXPECT_GT(load->bar->fillAmount(), 0.9f);
    EXPECT_LT(load->bar->fillAmount(), 1);
    Run(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(root()->Get<LoadPanel>(), nullptr);
}

TEST_F(SecondaryPanelsTest, SkinRedPointFollowsTheKeys) {
    eng::GameObject* dot = eng::GameObject::Create("RedPoint");
    // Kept inactive while the component is added, so that the point type is set before the
    // component starts and evaluates it.
    dot->SetActive(false);
    auto* point = dot->AddComponent<RedPoint>();
    point->PointType = RedPointType::ColorSkin;
    dot->SetActive(true);
    Frame();  // starts: evaluates once
    EXPECT_FALSE(dot->activeSelf());
    // SetKey adds to the count, so the steps give 9, 10, 9 and 14 keys, and the dot shows from 10
    // on. It must keep reacting while hidden, because it has switched off its own object.
    for (auto [keys, shown] : {std::pair{9, false}, {1, true}, {-1, false}, {5, true}}) {
        DataContral::Player->SetKey(keys);
        EXPECT_EQ(dot->activeSelf(), shown) << data->KeyNum;
    }
}

TEST_F(SecondaryPanelsTest, RatingShowsTheChosenStarsAndRecordsTheRating) {
    // Draws the row as text, one character per star, so a wrong star shows up by its position.
    auto stars = [](ReceivedPanel* p) {
        std::string s;
        for (int j = 0; j < 5; ++j)
            s += p->ShowList->GetChild(j)->gameObject()->activeSelf() ? '*' : '.';
        return s;
    };
    ReceivedPanel* p = root()->Add<ReceivedPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(stars(p), ".....");
    // Rating stays blocked until a star has been chosen, so an empty rating can't be sent.
    EXPECT_FALSE(Usable(p, "Root/Rate"));
    Press(p, "Root/GameObject/Button (3)");
    EXPECT_EQ(stars(p), "***..");
    // Choosing fewer stars must also switch off those lit by the earlier choice; the buttons count
    // from 1.
    Press(p, "Root/GameObject/Button (1)");
    EXPECT_EQ(stars(p), "*....");
    Press(p, "Root/Rate");
    EXPECT_TRUE(data->HasReceived);
    // One star records the rating without the log line. This has to be checked before the
    // five-star round below, which writes that line to the same log.
    EXPECT_FALSE(log_.Contains("GoodReceived"));
    Frame();
    EXPECT_EQ(root()->Get<ReceivedPanel>(), nullptr);

    p = root()->Add<ReceivedPanel>();
    Press(p, "Root/GameObject/Button (5)");
    Press(p, "Root/Rate");
    EXPECT_TRUE(log_.Contains("GoodReceived"));
}

}  // namespace
