// The ad button (rewarded requests through the scheduler, its state) and the countdown tip.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/ADButton.h"
#include "services/ADTip.h"
#include "tests/services/AdsFixture.h"

namespace {

using nlohmann::json;

// Builds small object trees in code and checks how two components react to them, without any
// layout file. A reward request goes from the button to a recorded SDK call, and a message
// delivered in a later frame brings the answer back to the requester's callback. The tip is tested
// twice: by calling it directly with a remaining time, and through the scheduler's countdown
// events. Time moves only when a test runs frames or raises ticks, so every expected value depends
// on the order of those calls.
class AdWidgetsTest : public AdsFixture {
  protected:
    void SetUp() override { Start(); }

    // An ad button with its two state children, built in code.
    ADButton* MakeButton() {
        eng::GameObject* go = eng::GameObject::Create("Buy", nullptr, true);
        go->SetActive(false);  // hooks run once the children exist
        go->AddComponent<eng::Button>();
        // Both children start in the opposite state to the one the first test expects, so that
        // test passes only if the component switches both.
        eng::GameObject::Create("Active", go->transform(), true)->SetActive(false);
        eng::GameObject::Create("UnActive", go->transform(), true);
        auto* b = go->AddComponent<ADButton>();
        go->SetActive(true);
        return b;
    }
};

TEST_F(AdWidgetsTest, ButtonShowsItsStateAndReportsTheRequest) {
    ADButton* button = MakeButton();
    Frames(1);
    EXPECT_TRUE(button->Active->activeSelf());
    EXPECT_FALSE(button->UnActive->activeSelf());
    EXPECT_EQ(button->Btn.get(), button->GetComponent<eng::Button>());

    // Empties the recorded events, so the comparison below sees only those of this request.
    MaxADHandler::TakeEvents();
    std::vector<std::string> order;
    static int key;
    EvtDispatcher::AddListener(
        Events::OnFinishRewardVideo,
        EvtListener::Keyed(this, &key, [&](const EvtArgs&) { order.push_back("finished"); }));
    button->ShowRewardAD("key", [&](bool t) { order.push_back(t ? "granted" : "refused"); });
    json params = {{"ad_type", "rewarded"}, {"placement", "key"}, {"connection", 1}};
    json available = params, started = params;
    available["result"] = "success";
    started["result"] = "start";
    EXPECT_EQ(MaxADHandler::TakeEvents(),
              json::array({{{"name", "video_ads_available"}, {"params", available}},
                           {{"name", "video_ads_started"}, {"params", started}}}));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showRewardAd()"});

    button->UnActive->SetActive(true);  // the refresh after the reward puts it right again
    Deliver(R"({"function":"onReward"})");
    // Listeners of the finish event must run before the requester's own callback.
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "granted"}));
    EXPECT_FALSE(button->UnActive->activeSelf());
}

TEST_F(AdWidgetsTest, TheRequesterIsCalledEvenWhenTheButtonIsGone) {
    ADButton* button = MakeButton();
    bool granted = false;
    button->ShowRewardAD("Item", [&](bool t) { granted = t; });
    // The callback has to survive the button, so the answer cannot depend on the destroyed
    // component.
    eng::GameObject::Destroy(button->gameObject());  // its panel closed meanwhile
    Frames(1);
    Deliver(R"({"function":"onReward"})");
    EXPECT_TRUE(granted);
}

TEST_F(AdWidgetsTest, ButtonWithoutStateChildrenIsReported) {
    eng::Log::Capture log;
    eng::GameObject* go = eng::GameObject::Create("Bare", nullptr, true);
    go->AddComponent<ADButton>();
    Frames(1);
    // The object has neither state child, and exactly two errors are expected; only the text for
    // "Active" is checked.
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.Contains("Bare has no child \"Active\""));
}

class AdTipTest : public AdWidgetsTest {
  protected:
    ADTip* tip = nullptr;
    eng::GameObject* shown = nullptr;
    eng::Text* time = nullptr;
    eng::Image* fill = nullptr;

    void SetUp() override {
        // The base call creates the engine, so it must come before any object is made.
        AdWidgetsTest::SetUp();
        eng::GameObject* go = eng::GameObject::Create("Tip", nullptr, true);
        go->SetActive(false);
        shown = eng::GameObject::Create("Image", go->transform(), true);
        time = eng::GameObject::Create("Time", shown->transform(), true)->AddComponent<eng::Text>();
        fill = eng::GameObject::Create("Progress", shown->transform(), true)
                   ->AddComponent<eng::Image>();
        tip = go->AddComponent<ADTip>();
        go->SetActive(true);
    }
};

TEST_F(AdTipTest, DisplayOfTheLastFiveSeconds) {
    struct Case {
        float remaining;
        bool visible;
        const char* text;
        float fillAtOnce, fillAfterASecond;
    };
    // The fill is the remaining time over 5, then moves within one second to the value one second
    // later: 3 gives 3/5 = 0.6, then 2/5 = 0.4. The text rounds up, so 0.5 reads 00:01.
    const Case cases[] = {
        {6, false, "", 0.5f, 0.5f},  // hidden: nothing else changes
        {5, true, "00:05", 1.0f, 0.8f},    {3, true, "00:03", 0.6f, 0.4f},
        {0.5f, true, "00:01", 0.1f, 0.0f},  // the run stops at 0
        {0, true, "00:00", 0.5f, 0.5f},     // a fraction of 0 leaves the fill alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // Known values before each case show whether Show left the text and fill untouched, as the
        // hidden row expects.
        time->SetText("");
        fill->SetFillAmount(0.5f);
        tip->Show(c.remaining);
        EXPECT_EQ(shown->activeSelf(), c.visible);
        EXPECT_EQ(time->text(), c.text);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fillAtOnce);
        // Half a second is 30 frames, so the fill should be midway: 0.9 for the row of 5, and 0.05
        // for the row of 0.5.
        Run(0.5);
        if (c.fillAtOnce != c.fillAfterASecond) {
            EXPECT_NEAR(fill->fillAmount(), (c.fillAtOnce + c.fillAfterASecond) / 2, 0.02f);
        }
        // Brings the total to 66 frames, past the one-second run, so the fill must have stopped at
        // its end value.
        Run(0.6);
        EXPECT_NEAR(fill->fillAmount(), c.fillAfterASecond, 1e-5f);
    }
}

TEST_F(AdTipTest, FollowsTheCountdown) {
    ads->Init();
    ads->RefreshInterstitialAD(false);
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());
    // The countdown starts at 75 here, so 72 ticks leave 3. Ticks run no frames, so the fill is
    // still at its starting 0.6 when checked.
    Tick(72);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(time->text(), "00:03");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    Tick(3);  // the step resets the countdown
    EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
