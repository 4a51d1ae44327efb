// The tutorial overlay on its shipped layout: steps played one a frame with End exactly once, the
// tap filter that lets only a tap on the target through, the hand that glides to and follows its
// target, world targets behind the blocker with the camera relay, the banner, the info box, the
// camera move, and a step whose target is missing ending the tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/CamEventPermeate.h"
#include "tutorial/CamMoveTutorial.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/EventPermeate.h"
#include "tutorial/ShowInfoTutorial.h"
#include "tutorial/TutorialCondition.h"
#include "tutorial/TutorialPanel.h"

namespace {

// A panel under the overlay with two buttons, "A" left of the centre and "B" right of it; A's
// label covers it, as labels of real buttons do.
struct TargetsTestPanel : BasePanel {};
// The layout below names this component by its type string, so the type is registered before a
// test builds the panel from that layout.
ENG_REGISTER_COMPONENT(TargetsTestPanel);

// Both buttons are anchored by their offset from the panel's centre. On the 720 x 1280 screen A
// covers x 80 to 240 and B x 480 to 640, both y 590 to 690; the tap points and hole checks below
// depend on these numbers.
const char* kTargetsLayout = R"({
  "name": "TargetsTestPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "components": [{"type": "TargetsTestPanel"}],
  "children": [
    {"name": "A", "rect": {"pos": [-200, 0], "size": [160, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                   "components": [{"type": "Text", "text": "A"}]}]},
    {"name": "B", "rect": {"pos": [200, 0], "size": [160, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// Screen points of the two buttons (720 x 1280, scale 1).
const eng::Vec2 kA{160, 640};
// The screen's centre is (360, 640), so the layout offsets of -200 and 200 put the button centres
// at x 160 and x 560.
const eng::Vec2 kB{560, 640};

// Runs the shipped overlay layout above two plain buttons. The buttons count the clicks that
// really reach them, so a test can tell a tap let through by the overlay from one it swallowed.
class TutorialPanelTest : public uifixture::UiFixture {
  protected:
    // Not owned: the pointer is good until the overlay is closed, after which a test must not use
    // it.
    TutorialPanel* panel = nullptr;
    eng::Button* a = nullptr;
    eng::Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
    // Counts the end callbacks of the tutorials started with Play. It adds up over several
    // tutorials in one test unless the test resets it.
    int finished = 0;

    // The layouts are put in place before the panels that use them are added. The targets panel
    // goes in first so that the overlay lies above it and gets the taps first.
    void SetUp() override {
        Copy("ui/TutorialPanel.json");
        Copy("sprites/Tutorial.json");
        Write("ui/TargetsTestPanel.json", kTargetsLayout);
        UIRoot* root = MakeRoot({});
        auto* targets = root->Add<TargetsTestPanel>();
        a = Button(targets, "A");
        b = Button(targets, "B");
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
        panel = root->Add<TutorialPanel>();
        ASSERT_NE(panel, nullptr);
        Frame();
    }
    // The path must name an existing child of the panel, since the result of Find is used
    // directly.
    static eng::Button* Button(BasePanel* p, const char* path) {
        return p->transform()->Find(path)->gameObject()->GetComponent<eng::Button>();
    }
    // Press and release are queued together and two frames run. A tap merely marks a step finished
    // and the panel ends it in its next frame, so after this call the following step has already
    // started.
    void Tap(eng::Vec2 p) {
        engine().input().QueuePointer(0, eng::PointerPhase::Down, p);
        engine().input().QueuePointer(0, eng::PointerPhase::Up, p);
        Frames(2);
    }
    // Hands the steps over to the panel; the caller's list is moved from. The first step starts
    // inside this call, before a frame has run.
    void Play(TutorialPanel::Steps steps) {
        panel->StartTutorial(std::move(steps), [this] { ++finished; });
    }
    // Builds a step on a user-interface target without a finishing event. The target is looked up
    // through a Ref, so a destroyed button yields null instead of a stale pointer. The offset is
    // in the target's own space and shifts the spot the hand points at.
    std::unique_ptr<ClickTutorial> ClickOn(eng::Button* target, std::function<void()> done = {},
                                           eng::Vec3 offset = {}) {
        eng::Ref<eng::Button> ref(target);
        return std::make_unique<ClickTutorial>(
            panel, true, offset,
            [ref]() -> eng::Transform* { return ref ? ref->transform() : nullptr; }, Events::None,
            std::move(done));
    }
    // A null element counts as not shown, and so does one that is active itself under an inactive
    // parent.
    bool Shown(eng::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
    eng::Transform* At(const char* path) { return panel->transform()->Find(path); }
    // The tag is what makes this the main camera. Tests that don't call this run without one,
    // which the camera move test relies on for its first half.
    eng::Camera* MakeMainCamera() {
        eng::GameObject* go = eng::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<eng::Camera>();
    }
};

TEST_F(TutorialPanelTest, AClickStepLetsOnlyATapOnItsTargetThroughAndFinishesOnlyByIt) {
    int completed = 0;
    TutorialPanel::Steps steps;
    steps.push_back(ClickOn(a, [&] { ++completed; }));
    steps.push_back(ClickOn(b));
    Play(std::move(steps));
    // No frame has run yet: the first step sets up the overlay as part of StartTutorial.
    EXPECT_TRUE(Shown(panel->ClickRoot.get()));
    EXPECT_TRUE(Shown(At("ClickRoot/Focus")));
    EXPECT_FALSE(Shown(panel->Mask.get()));

    // Built without an event it listens to Events::None, which never finishes it.
    EvtDispatcher::Trigger(Events::None);
    Tap(kB);  // another control: swallowed
    Tap({360, 1000});
    EXPECT_EQ(clicksA + clicksB, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(panel->index, 0);

    // This is (190, 650), inside A's area. The label is a child lying over the button, so the
    // filter has to accept a hit on a child of the target as well as on the target itself.
    Tap(kA + eng::Vec2{30, 10});  // on A's label, over A
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(panel->index, 1);
    // The filter is retargeted when the step changes; a leftover target would let taps on A
    // through during B's step.
    EXPECT_EQ(panel->TapFilter()->target.get(), b->gameObject());
    Tap(kA);  // A is no target any more
    EXPECT_EQ(clicksA, 1);
    Tap(kB);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->isPlaying);
    EXPECT_FALSE(Shown(panel->ClickRoot.get()));
    // The target is dropped with the last step, so the filter holds no button once the tutorial is
    // over.
    EXPECT_EQ(panel->TapFilter()->target.get(), nullptr);
}

TEST_F(TutorialPanelTest, ASecondTapBeforeTheNextFrameOperatesTheTargetAgainButCompletesOnce) {
    int completed = 0;
    TutorialPanel::Steps steps;
    steps.push_back(ClickOn(a, [&] { ++completed; }));
    Play(std::move(steps));
    EventPermeate* filter = panel->TapFilter();
    ASSERT_NE(filter, nullptr);
    // The filter is called directly with just a position, because two taps through the input queue
    // would have frames between them and the step would be gone by the second.
    eng::PointerEventData tap;
    tap.position = kA;
    filter->OnPointerClick(tap);
    filter->OnPointerClick(tap);
    EXPECT_EQ(clicksA, 2);
    EXPECT_TRUE(panel->currentTutorial->IsFinish());
    EXPECT_EQ(completed, 0);  // ended by the panel's next frame
    Frame();
    // A further frame after the step has ended shows that the second tap left nothing behind to
    // complete it again.
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TutorialPanelTest, StepsAdvanceOneAFrameAndEachEndsExactlyOnce) {
    // Each step's event is raised in the frame after the step started listening (by the panel's
    // per-frame action, which runs right after the steps advanced): step 2 is finished in the
    // very frame it starts, and ended in the next one.
    std::vector<std::string> log;
    // Holds the event of the step that started last until the per-frame action raises it.
    // Events::None means nothing is waiting.
    Events pending = Events::None;
    auto step = [&](const std::string& name, Events e) {
        return std::make_unique<CustomTutorial>(
            panel, e,
            [&log, &pending, name, e] {
                log.push_back(name + " start");
                pending = e;
            },
            [&log, name] { log.push_back(name + " end"); });
    };
    TutorialPanel::Steps steps;
    steps.push_back(step("1", Events::OnTutorial));
    steps.push_back(step("2", Events::OnTutorialFinish));
    Play(std::move(steps));
    // Set after Play, when step 1 has already started and left its event pending. Frame 1 raises
    // it, frame 2 ends step 1, starts step 2 and raises its event, and frame 3 ends step 2.
    panel->SetUpdataCB([&pending] {
        // The exchange empties pending before the event goes out, so one start raises its event
        // once.
        if (pending != Events::None) EvtDispatcher::Trigger(std::exchange(pending, Events::None));
    });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"1 start"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"1 start", "1 end", "2 start"}));
    EXPECT_TRUE(panel->currentTutorial->IsFinish());
    EXPECT_EQ(finished, 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"1 start", "1 end", "2 start", "2 end"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->isPlaying);
    // Raised again, the events reach no step; nothing runs twice.
    EvtDispatcher::Trigger(Events::OnTutorial);
    EvtDispatcher::Trigger(Events::OnTutorialFinish);
    Frames(2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(finished, 1);
    // A finished step has to take its listener off the dispatcher, or a later event would call
    // into a step that no longer exists.
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTutorial), 0u);
}

TEST_F(TutorialPanelTest, TheBannerShowsOnlyAText) {
    TutorialPanel::Steps steps;
    steps.push_back(std::make_unique<CustomTutorial>(panel, Events::OnTutorial));
    steps.push_back(
        std::make_unique<CustomTutorial>(panel, Events::OnTutorial, nullptr, nullptr, "吃到10斤"));
    Play(std::move(steps));
    eng::Transform* banner = panel->ClickInfo.get();
    ASSERT_NE(banner, nullptr);
    // Moved away from 0 so that the position checks below show the next text resetting the banner
    // before it slides.
    banner->SetLocalPosition({-500, 0, 0});
    Frame();
    EXPECT_FALSE(Shown(banner));  // empty text: no banner

    EvtDispatcher::Trigger(Events::OnTutorial);
    Frame();
    ASSERT_TRUE(Shown(banner));
    EXPECT_EQ(banner->Find("Text")->gameObject()->GetComponent<eng::Text>()->text(), "吃到10斤");
    // Back at 0 first, then sliding in: part of the way after its first frame.
    EXPECT_LT(banner->localPosition().x, 0);
    EXPECT_GT(banner->localPosition().x, TutorialPanel::kBannerX);
    // Thirty frames are half a second at 60 frames a second. The slide must have ended by then, as
    // the position is compared with its final value.
    Frames(30);
    EXPECT_FLOAT_EQ(banner->localPosition().x, TutorialPanel::kBannerX);
    EvtDispatcher::Trigger(Events::OnTutorial);
    Frame();
    EXPECT_FALSE(Shown(banner));
}

TEST_F(TutorialPanelTest, TheHandGlidesToItsTargetInHalfASecondAndFollowsIt) {
    TutorialPanel::Steps steps;
    steps.push_back(ClickOn(a, {}, {50, 0, 0}));
    Play(std::move(steps));
    eng::Transform* hand = panel->FocusHand.get();
    // The offset goes through the button's transform: A's centre (160, 640) becomes (210, 640) at
    // scale 1.
    const eng::Vec3 spot = a->transform()->TransformPoint({50, 0, 0});
    // After 15 frames, a quarter of a second, the hand must still be on its way; a hand that
    // jumped to the spot would fail here.
    Frames(15);
    EXPECT_GT((hand->position() - spot).Length(), 1);
    Frames(15);
    EXPECT_NEAR((hand->position() - spot).Length(), 0, 1e-3);

    // The hole of the focus overlay is over the target, with its margin.
    auto top = At("ClickRoot/Focus/Top")->gameObject()->rectTransform();
    // Corner 0 is the bottom left one. The lower edge of the Top piece is the upper edge of the
    // hole, so its height is A's centre at 640, plus half its height of 100, plus the padding.
    eng::Vec3 corners[4];
    top->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 640 + 50 + TutorialPanel::kHolePadding, 1e-3);

    // The target moves: the hand and the hole follow.
    a->gameObject()->rectTransform()->SetAnchoredPosition({-200, 300});
    Frames(60);
    EXPECT_NEAR((hand->position() - a->transform()->TransformPoint({50, 0, 0})).Length(), 0, 0.5);
    top->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].y, 940 + 50 + TutorialPanel::kHolePadding, 1e-3);
    // The tap goes to (160, 940), where A is now, proving that the filter judges a tap by the
    // target's present place and not by where the step started.
    Tap(kA + eng::Vec2{0, 300});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TutorialPanelTest, AWorldTargetIsPointedAtBehindTheBlockerAndFinishesOnlyByItsEvent) {
    eng::Camera* cam = MakeMainCamera();
    // The camera is moved back to z -10 so that the character at z 0 lies in front of it and can
    // be projected to the screen.
    cam->transform()->SetPosition({0, 0, -10});
    eng::GameObject* world = eng::GameObject::Create("Character");
    world->transform()->SetPosition({0, 1, 0});
    eng::Ref<eng::GameObject> target(world);
    TutorialPanel::Steps steps;
    steps.push_back(std::make_unique<ClickTutorial>(
        panel, false, eng::Vec3{}, [target] { return target ? target->transform() : nullptr; },
        Events::OnGet10Weight, nullptr, true));
    Play(std::move(steps));
    EXPECT_TRUE(Shown(panel->Mask.get()));
    EXPECT_TRUE(Shown(panel->ClickRoot.get()));
    EXPECT_FALSE(Shown(At("ClickRoot/Focus")));
    EXPECT_FLOAT_EQ(panel->FocusHand->localEulerAngles().y, 180);  // mirrored
    // The relay is a component the step puts on the main camera for a world target. It must be
    // gone again when the step ends.
    auto* relay = cam->gameObject()->GetComponent<CamEventPermeate>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->target.get(), world);
    // Half a second completes the glide. The hand lives on the canvas, so its place is compared
    // with the character's position converted by GetUIPos.
    Frames(30);
    EXPECT_NEAR((panel->FocusHand->position() - ToolManager::GetUIPos({0, 1, 0})).Length(), 0,
                1e-3);

    Tap(kA);  // the blocker takes it: neither the button nor the step reacts
    Tap({360, 640});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(finished, 0);
    EvtDispatcher::Trigger(Events::OnGet10Weight);
    Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Shown(panel->Mask.get()));
    EXPECT_FALSE(Shown(panel->ClickRoot.get()));
    EXPECT_EQ(cam->gameObject()->GetComponent<CamEventPermeate>(), nullptr);
}

TEST_F(TutorialPanelTest, AStepWhoseTargetIsMissingEndsTheTutorialAtOnce) {
    // With a main camera present, the world round of the loop fails for its missing target and not
    // for want of a camera.
    MakeMainCamera();
    int completed = 0;
    for (bool isui : {true, false}) {
        SCOPED_TRACE(isui ? "user-interface target" : "world target");
        // The counters and the log start afresh in each round, while clicksB keeps counting, which
        // is why it is expected to be 1 in the first round and 2 in the second.
        finished = 0;
        completed = 0;
        log_.Clear();
        TutorialPanel::Steps steps;
        steps.push_back(ClickOn(a));
        auto missing = std::make_unique<ClickTutorial>(
            panel, isui, eng::Vec3{}, [] { return nullptr; }, Events::None, [&] { ++completed; });
        missing->Name = "the missing one";
        steps.push_back(std::move(missing));
        // This step must never start. It shares its counter with the missing one, so a count of 0
        // covers both.
        steps.push_back(ClickOn(b, [&] { ++completed; }));
        Play(std::move(steps));
        // The tap ends the first step, the second starts and finds no target, and the tutorial
        // ends with it. The end callback still runs, so whatever waits for the tutorial goes on.
        Tap(kA);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(panel->isPlaying);
        EXPECT_FALSE(Shown(panel->ClickRoot.get()));
        EXPECT_FALSE(Shown(panel->Mask.get()));
        ASSERT_EQ(log_.errors().size(), 1u);
        EXPECT_TRUE(log_.Contains("the missing one"));
        Tap(kB);  // the overlay takes no taps any more
        EXPECT_EQ(clicksB, isui ? 1 : 2);
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(TutorialPanelTest, TheInfoBoxFinishesItsStepByATapOnItsBackground) {
    int started = 0;
    TutorialPanel::Steps steps;
    steps.push_back(std::make_unique<ShowInfoTutorial>(panel, "点一下", [&] { ++started; }));
    Play(std::move(steps));
    eng::Transform* box = panel->InfoRoot.get();
    ASSERT_TRUE(Shown(box));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(box->Find("Image/Info")->gameObject()->GetComponent<eng::Text>()->text(), "点一下");
    Tap(kA);  // the background covers the screen
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Shown(box));
    // The box stays in the layout for later steps, so a listener left on its background would call
    // a step already ended.
    EXPECT_EQ(
        box->Find("BackGround")->gameObject()->GetComponent<eng::Button>()->onClick.listenerCount(),
        0u);
}

TEST_F(TutorialPanelTest, ACameraMoveTakesOneSecondAndNeedsAMainCamera) {
    TutorialPanel::Steps noCamera;
    // No main camera exists yet. The step gives up as it starts, so finished is 1 without a single
    // frame.
    noCamera.push_back(std::make_unique<CamMoveTutorial>(panel, eng::Vec3{0, 5, -20}));
    Play(std::move(noCamera));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log_.Contains("no main camera"));

    eng::Camera* cam = MakeMainCamera();
    int started = 0;
    TutorialPanel::Steps steps;
    steps.push_back(
        std::make_unique<CamMoveTutorial>(panel, eng::Vec3{0, 5, -20}, [&] { ++started; }));
    Play(std::move(steps));
    EXPECT_EQ(started, 1);
    EXPECT_NE(cam->gameObject()->GetComponent<CamEventPermeate>(), nullptr);
    // 59 frames stop just short of one second. The count is still the 1 from the tutorial without
    // a camera.
    Frames(59);
    EXPECT_EQ(finished, 1);
    Frames(3);  // the move ends at 1 s; the step is ended in the frame after
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR((cam->transform()->position() - eng::Vec3{0, 5, -20}).Length(), 0, 1e-4);
    EXPECT_EQ(cam->gameObject()->GetComponent<CamEventPermeate>(), nullptr);
}

TEST_F(TutorialPanelTest, AConditionStepFinishesWhenItsConditionHolds) {
    bool ready = false;
    TutorialPanel::Steps steps;
    steps.push_back(std::make_unique<TutorialCondition>(panel, [&] { return ready; }));
    Play(std::move(steps));
    // The condition is asked again frame after frame. Once it holds, the step is finished and
    // ended within a single frame.
    Frames(3);
    EXPECT_EQ(finished, 0);
    ready = true;
    Frame();
    EXPECT_EQ(finished, 1);
}

TEST_F(TutorialPanelTest, TheDragHintLoopsFromStartToEndBehindTheBlocker) {
    MakeMainCamera()->transform()->SetPosition({0, 0, -10});
    eng::GameObject* from = eng::GameObject::Create("From");
    eng::GameObject* to = eng::GameObject::Create("To");
    to->transform()->SetPosition({2, 0, 0});
    // The hint is started on the panel directly, without steps. False marks both ends as world
    // objects, so their positions are converted for the canvas; the first one stays at the origin.
    panel->StartHandMove(false, from->transform(), to->transform());
    eng::Transform* hand = panel->MoveHand.get();
    EXPECT_TRUE(Shown(panel->Mask.get()));
    EXPECT_TRUE(Shown(panel->MoveRoot.get()));
    const eng::Vec3 start = ToolManager::GetUIPos({0, 0, 0});
    const eng::Vec3 end = ToolManager::GetUIPos({2, 0, 0});
    EXPECT_NEAR((hand->position() - start).Length(), 0, 1e-3);
    // The hand begins at scale 0 because it pops up at the start point before it glides.
    EXPECT_FLOAT_EQ(hand->localScale().x, 0);
    // That is 155 of the 156 frames of a round (36 for the pop, 120 for the glide), so the hand is
    // nearly at its end; two more frames carry it into the next round.
    Frames(36 + 119);  // the 0.6 s pop, then all but the last frame of the 2 s glide
    EXPECT_LT((hand->position() - end).Length(), 10);
    Frames(2);  // arrived: it starts again from the start object
    EXPECT_NEAR((hand->position() - start).Length(), 0, 1e-3);
    panel->EndHandMove();
    EXPECT_FALSE(Shown(panel->Mask.get()));
    EXPECT_FALSE(Shown(panel->MoveRoot.get()));
}

TEST_F(TutorialPanelTest, AClosedOverlayTakesItsStepsWithIt) {
    eng::Camera* cam = MakeMainCamera();
    TutorialPanel::Steps steps;
    // The camera serves as its own world target here; the step just needs some target that exists
    // in order to start.
    steps.push_back(std::make_unique<ClickTutorial>(
        panel, false, eng::Vec3{}, [cam] { return cam->transform(); }, Events::OnFinishBattle));
    Play(std::move(steps));
    ASSERT_NE(cam->gameObject()->GetComponent<CamEventPermeate>(), nullptr);
    UIRoot::Inst->Close<TutorialPanel>();
    // The frames let the closing take effect before the camera is checked for a relay left behind.
    Frames(2);
    EXPECT_EQ(cam->gameObject()->GetComponent<CamEventPermeate>(), nullptr);
    EvtDispatcher::Trigger(Events::OnFinishBattle);  // reaches no dead step
    Frame();
    // Closing the overlay abandons the tutorial: unlike a step with a missing target, it doesn't
    // run the end callback.
    EXPECT_EQ(finished, 0);
}

}  // namespace
