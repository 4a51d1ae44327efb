// The entry scene's controllers: when the agreement appears, when the switch to the boot scene
// is allowed on a first and on a later launch, the sign-in step alone and beside the agreement
// (its failure and manual retry), steps that hold the switch, quitting, the legal pages, and the
// age notice stopping game time.
#include <gtest/gtest.h>

#include "app/SimulatedPublisherSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "services/PZSDKManager.h"
#include "startup/AgePanel.h"
#include "startup/Loading.h"
#include "startup/UserInfo.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// Small JSON scenes stand for the entry scene, and the tests step them frame by frame, at 60
// frames to a second of game time, to measure when boot scene S0 takes over. UserInfo loads S0 in
// the background and holds its activation until its own waits are over and no other step holds the
// switch. Loading does its part by waiting for the publisher SDK's sign-in answer, which arrives
// as a bridge message. AgePanel sets the time scale to 0, which stops those waits. Expected frame
// counts allow 2 frames either way.
constexpr const char* kEntry = R"({"name": "E", "roots": [
  {"name": "UserInfo", "components": [{"type": "UserInfo"}], "children": [
    {"name": "UserPanel", "children": [{"name": "privacyPanel"}, {"name": "Accept"}]},
    {"name": "Permissions", "active": false},
    {"name": "sliderObj", "children": [
      {"name": "Fill", "layer": "UI", "rect": {}, "components": [{"type": "Image", "imageType": "Filled"}]}]}]},
  {"name": "AgePanel", "components": [{"type": "AgePanel"}], "children": [
    {"name": "Panel", "active": false}]},
  {"name": "Holder"}
]})";

// The sign-in step, with or without the agreement screen beside it.
constexpr const char* kSignIn = R"({"name": "L", "roots": [
  {"prefab": "Services/PZSDKManager"},
  {"name": "Loading", "components": [{"type": "Loading"}], "children": [
    {"name": "StartButton", "active": false}]}
]})";
// Leaves out the loading bar's Fill and the Accept button, so UserInfo has to work without them
// here. Both controllers are roots of one scene and must agree on a single switch.
constexpr const char* kBoth = R"({"name": "B", "roots": [
  {"prefab": "Services/PZSDKManager"},
  {"name": "UserInfo", "components": [{"type": "UserInfo"}], "children": [
    {"name": "UserPanel", "children": [{"name": "privacyPanel"}]},
    {"name": "Permissions", "active": false}, {"name": "sliderObj"}]},
  {"name": "Loading", "components": [{"type": "Loading"}], "children": [
    {"name": "StartButton", "active": false}]}
]})";

// A step of the entry scene that holds the switch.
class Step : public eng::Behaviour {};

// Writes the scenes and the prefab to disk, then each test picks one with Open or OpenSignIn. The
// info, age and loading pointers refer to components of the loaded scene, whose objects go when S0
// takes over, so they must not be used after the switch.
class EntryScreensTest : public testing_content::ContentFixture {
  protected:
    void SetUp() override {
        Write("scenes/E.json", kEntry);
        Write("scenes/S0.json", R"({"name": "S0", "roots": [{"name": "Boot"}]})");
        Write("scenes/L.json", kSignIn);
        Write("scenes/B.json", kBoth);
        Write("prefabs/Services/PZSDKManager.json",
              R"({"name": "PZSDKManager", "components": [{"type": "PZSDKManager"}]})");
        settings_.Set("legal.privacy_page_url", "https://legal.example/privacy_policy/");
        settings_.Set("legal.terms_page_url", "https://legal.example/terms/");
    }
    // The first-play key is stored before the scene loads, so that UserInfo finds it when it
    // starts. A failed ASSERT leaves only this helper and not the calling test, which would then
    // go on with null pointers.
    void Open(bool firstLaunch) {
        engine();
        if (!firstLaunch) engine().prefs().SetInt(UserInfo::kFirstPlayKey, 1);
        ASSERT_TRUE(engine().scenes().LoadSceneNow("E"));
        info = engine().FindRootObject("UserInfo")->GetComponent<UserInfo>();
        age = engine().FindRootObject("AgePanel")->GetComponent<AgePanel>();
    }
    // A scene with the sign-in step, the simulated publisher SDK answering it.
    void OpenSignIn(const char* scene, bool loginFails = false, bool firstLaunch = false) {
        // The order matters: the setting has to be there before the simulated SDK is installed,
        // and the SDK before the scene loads, because the sign-in step calls it in the first
        // frame.
        settings_.Set("sdk.login_fails", loginFails);
        engine();
        if (!firstLaunch) engine().prefs().SetInt(UserInfo::kFirstPlayKey, 1);
        ASSERT_TRUE(app::SimulatedPublisherSdk::Install(engine()));
        ASSERT_TRUE(engine().scenes().LoadSceneNow(scene));
        loading = engine().FindRootObject("Loading")->GetComponent<Loading>();
    }
    // Plays the platform's side of the bridge: a JSON message naming a function goes to the
    // PZSDKManager object, and one frame is run so that it takes effect.
    void SdkSays(const std::string& function) {
        engine().javaBridge().SendMessage("PZSDKManager", "AndroidCallGame",
                                          R"({"function": ")" + function + R"("})");
        Frame();
    }
    bool StartButtonShown() { return loading->StartButton->activeSelf(); }
    // Taking the calls also empties the record, so each use returns only those made since the last
    // one. The cast is unchecked and relies on the fixture's engine using the recording bridge.
    std::vector<std::string> SdkCalls() {
        std::vector<std::string> out;
        auto& rec = static_cast<eng::RecordingJavaBridge&>(engine().javaBridge());
        for (const auto& c : rec.TakeCalls()) out.push_back(c.method);
        return out;
    }

    // Runs frames until the boot scene is active; the number of frames it took, or -1.
    int FramesUntilBoot(int limit = 1200) {
        // Counting starts at 1, so a switch in the very next frame gives 1. The default limit is
        // 20 seconds of game time; the -1 after it fails the callers' lower bounds.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (engine().scenes().activeSceneName() == "S0") return i;
        }
        return -1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Takes a path below the UserInfo object. A child counts as inactive when any of its parents
    // is off, and the path must exist, as the result of Find is used directly.
    bool Active(const char* path) {
        return info->transform()->Find(path)->gameObject()->activeInHierarchy();
    }
    UserInfo* info = nullptr;
    AgePanel* age = nullptr;
    Loading* loading = nullptr;
};

TEST_F(EntryScreensTest, FirstLaunchShowsTheAgreementAfterOneSecond) {
    Open(true);
    ASSERT_TRUE(info->sliderFill);
    // Half of the one-second wait gives a fill of 0.5; the tolerance of 0.05 is worth three
    // frames.
    Frames(30);  // the loading bar fills over the wait
    EXPECT_NEAR(info->sliderFill->fillAmount(), 0.5f, 0.05f);
    // 55 frames in all, just short of the second. The next 10 make 65 and pass it, so the two
    // checks enclose the moment the agreement appears.
    Frames(25);
    EXPECT_FALSE(Active("UserPanel"));
    Frames(10);
    EXPECT_TRUE(Active("UserPanel"));
    EXPECT_EQ(info->sliderFill->fillAmount(), 1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "E");
    // The load of S0 has already begun behind the agreement; only its activation is held back.
    ASSERT_TRUE(info->async);
    EXPECT_FALSE(info->async->allowSceneActivation());

    Frames(120);  // the agreement waits for the player
    EXPECT_FALSE(info->switchAllowed());
    // SendMessage finds the method by its text, so the string must match the registered name
    // letter for letter.
    info->gameObject()->SendMessage("UserAccect", "");
    EXPECT_EQ(engine().prefs().GetInt(UserInfo::kFirstPlayKey), 1);
    EXPECT_FALSE(Active("UserPanel/privacyPanel"));
    EXPECT_FALSE(Active("UserPanel"));  // the dialog goes at once, the switch keeps its pace
    int frames = FramesUntilBoot();
    EXPECT_GE(frames, 148);  // 0.5 s + 2 s
    EXPECT_LE(frames, 152);
}

TEST_F(EntryScreensTest, LaterLaunchGoesOnAfterThreeSeconds) {
    Open(false);
    int frames = 0;
    for (; frames < 400 && engine().scenes().activeSceneName() == "E"; ++frames) {
        Frame();
        // The scene name is tested first on purpose: after the switch info's object is gone, and
        // the && keeps Active from touching it.
        ASSERT_FALSE(engine().scenes().activeSceneName() == "E" && Active("UserPanel"));
    }
    EXPECT_GE(frames, 178);  // 1 s + 2 s
    EXPECT_LE(frames, 182);
    EXPECT_EQ(engine().FindRootObject("UserInfo"), nullptr);
}

TEST_F(EntryScreensTest, AnotherStepHoldsTheSwitchUntilItIsDone) {
    Open(false);
    auto* holder = engine().FindRootObject("Holder")->AddComponent<Step>();
    info->HoldSwitch(holder);
    // Holders are kept as a set and not counted: two holds by the same component are undone by the
    // one release below.
    info->HoldSwitch(holder);  // once is enough
    // 300 frames are 5 seconds, well past the 3 that UserInfo needs, so only the holder still
    // delays the switch. Once released, it comes in the very next frame.
    Frames(300);
    EXPECT_EQ(engine().scenes().activeSceneName(), "E");
    info->ReleaseSwitch(holder);
    EXPECT_EQ(FramesUntilBoot(), 1);
}

TEST_F(EntryScreensTest, AStepThatIsGoneHoldsNothing) {
    Open(false);
    eng::GameObject* holder = engine().FindRootObject("Holder");
    info->HoldSwitch(holder->AddComponent<Step>());
    Frames(240);
    EXPECT_EQ(engine().scenes().activeSceneName(), "E");
    eng::GameObject::Destroy(holder);
    // No release is needed when the holder is destroyed. It takes 2 frames, one more than after
    // ReleaseSwitch.
    EXPECT_EQ(FramesUntilBoot(), 2);
}

TEST_F(EntryScreensTest, SignInAloneSwitchesTwoAndAHalfSecondsAfterTheSuccess) {
    OpenSignIn("L");
    // The first frame sends the request and the second brings the answer, so the 150 frames (2.5
    // seconds) are counted from the success and not from the opening of the scene.
    Frame();
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"signIn"});
    Frame();  // the answer arrives
    EXPECT_TRUE(Loading::IsLoading());
    EXPECT_FALSE(StartButtonShown());
    int frames = FramesUntilBoot();
    EXPECT_GE(frames, 148);
    EXPECT_LE(frames, 152);
}

TEST_F(EntryScreensTest, BesideTheAgreementTheLaterOfTheTwoStepsSwitches) {
    OpenSignIn("B");
    // Signed in at once; the agreement screen's 1 + 2 s are the later step.
    int frames = FramesUntilBoot();
    // The sign-in would be ready after about 2 + 150 frames, the agreement screen after 180. The
    // switch waits for both, so 180 is expected.
    EXPECT_GE(frames, 178);
    EXPECT_LE(frames, 182);
}

TEST_F(EntryScreensTest, AFailedSignInWaitsForTheManualOne) {
    OpenSignIn("B", true);
    Frames(2);
    EXPECT_FALSE(Loading::IsLoading());
    EXPECT_TRUE(StartButtonShown());
    // Ten seconds, long after the agreement screen's own 3 are over, so the failed sign-in alone
    // holds the switch.
    Frames(600);  // no time limit, no way round
    EXPECT_EQ(engine().scenes().activeSceneName(), "B");
    // Called only to empty the record, so that the check after the manual sign-in sees that one
    // call and not the automatic one.
    SdkCalls();
    loading->gameObject()->SendMessage("LoginIn", "");
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"signInNewWay"});
    Frame();
    EXPECT_TRUE(Loading::IsLoading());
    EXPECT_FALSE(StartButtonShown());
    // The wait of 2.5 seconds starts anew at the manual success; the time spent on the failed
    // attempt does not shorten it.
    int frames = FramesUntilBoot();
    EXPECT_GE(frames, 148);
    EXPECT_LE(frames, 152);
}

TEST_F(EntryScreensTest, RepeatedAndLateSignInMessages) {
    OpenSignIn("L", true);
    Frames(2);
    EXPECT_TRUE(StartButtonShown());
    SdkSays("signInLoginScuess");
    // A second success, under the other function name, must leave the state as the first one set
    // it.
    SdkSays("LoginScuess");
    EXPECT_TRUE(Loading::IsLoading());
    EXPECT_FALSE(StartButtonShown());
    ASSERT_GT(FramesUntilBoot(), 0);
    // The bridge lives on; the step that listened to it is gone.
    SdkSays("signInLoginScuess");
    // A failure that arrives after the switch must not reset the loading state, which is static
    // and so outlives the component.
    SdkSays("signInLoginFailure");
    EXPECT_TRUE(Loading::IsLoading());
}

TEST_F(EntryScreensTest, QuittingLeavesTheAgreementToBeAskedAgain) {
    Open(true);
    // 70 frames bring the agreement up, which takes 60. Quitting from it stores no consent, so the
    // next start counts as a first launch again.
    Frames(70);
    info->gameObject()->SendMessage("Quit", "");
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().prefs().GetInt(UserInfo::kFirstPlayKey, 0), 0);
}

// OpenUrl leads to the privacy page and OpenUrl2 to the terms. The application's list keeps the
// order of the calls, so the check would also notice the two being swapped.
TEST_F(EntryScreensTest, LegalPagesOpenInTheBrowser) {
    Open(true);
    info->gameObject()->SendMessage("OpenUrl", "");
    info->gameObject()->SendMessage("OpenUrl2", "");
    EXPECT_EQ(engine().application().openedUrls(),
              (std::vector<std::string>{"https://legal.example/privacy_policy/",
                                        "https://legal.example/terms/"}));
}

TEST_F(EntryScreensTest, TheAgeNoticeStopsGameTime) {
    Open(false);
    Frames(30);
    age->gameObject()->SendMessage("ShowPanel", "");
    EXPECT_TRUE(age->Panel->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // At time scale 0 these 600 frames add nothing to the waits. 30 of the 180 frames had passed
    // before the panel opened, so 150 remain once it closes.
    Frames(600);  // the entry steps wait in game time
    EXPECT_EQ(engine().scenes().activeSceneName(), "E");
    age->gameObject()->SendMessage("closePanel", "");
    EXPECT_FALSE(age->Panel->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    int frames = FramesUntilBoot();
    EXPECT_GE(frames, 148);  // the remaining 2.5 of the 3 s
    EXPECT_LE(frames, 152);
}

// The time scale is global and would stay at 0 for whatever runs next, so the panel has to restore
// it when it is destroyed while open, without closePanel. The frame after Destroy lets the removal
// take effect.
TEST_F(EntryScreensTest, TheAgeNoticeGoingAwayOpenRestartsGameTime) {
    Open(true);
    age->ShowPanel();
    eng::GameObject::Destroy(age->gameObject());
    Frame();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
