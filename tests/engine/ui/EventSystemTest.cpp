// Pointer events: click delivery, enter/exit, drags through a scroll view and its subclass,
// clicks forwarded by hand, and listeners that change the listener list during a click.
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {

using eng::GameObject;
using eng::PointerEventData;
using eng::Vec2;

// Points at the running fixture's log: the constructor sets it and the destructor clears it. The
// components below write through it without a null check, so they may get events only while the
// fixture is alive.
std::vector<std::string>* g_log = nullptr;

// Logs every pointer event it gets as "<object>.<event>".
class Recorder : public eng::Behaviour,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler {
  public:
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }

  private:
    // Uses the name of the object the component sits on, so a press on Left is logged as
    // "Left.Down".
    void Log(const char* what) { g_log->push_back(name() + "." + what); }
};

// A scroll view subclass that adds to the base drag handling, as a paged view does.
class LoggingScroll : public eng::ScrollRect {
  public:
    // The base class runs first in each of these overrides, so the scroll view has already handled
    // the event when the entry is logged.
    void OnBeginDrag(PointerEventData& e) override {
        ScrollRect::OnBeginDrag(e);
        g_log->push_back("BeginDrag");
        // Keeps the pointer's position at the moment the drag begins, which is not where the
        // finger went down.
        beginX = e.position.x;
    }
    void OnDrag(PointerEventData& e) override {
        ScrollRect::OnDrag(e);
        g_log->push_back("Drag");
        // Holds the delta of the latest drag event; earlier ones are overwritten.
        lastDeltaX = e.delta.x;
    }
    void OnEndDrag(PointerEventData& e) override {
        ScrollRect::OnEndDrag(e);
        g_log->push_back("EndDrag");
    }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        ScrollRect::OnInitializePotentialDrag(e);
        g_log->push_back("InitDrag");
    }
    float beginX = 0, lastDeltaX = 0;
};

class EventSystemTest : public uitest::UiTest {
  public:
    EventSystemTest() { g_log = &log; }
    // This body runs before the base fixture is torn down, so objects destroyed there must not log
    // any more.
    ~EventSystemTest() override { g_log = nullptr; }

    eng::Button* MakeButton(const std::string& name, GameObject* parent, float x, float y) {
        MakeImage(name, parent, x, y, 100, 100);
        // The object is found again by name under its parent, so siblings should have different
        // names.
        auto* go = parent->transform()->Find(name)->gameObject();
        auto* b = go->AddComponent<eng::Button>();
        // The name is captured by value because the parameter is gone when the click comes. The
        // fixture is captured by pointer and has to outlive the button.
        b->onClick.AddListener([this, name] { log.push_back(name + ".onClick"); });
        return b;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ClickIsAnUpOnTheObjectThatGotTheDown) {
    struct Case {
        const char* what;
        // The fixture is passed in because the lambdas capture nothing; a and b are the buttons
        // built afresh for the case.
        std::function<void(EventSystemTest&, eng::Button* a, eng::Button* b)> play;
        std::vector<std::string> clicks;
    } cases[] = {
        {"down and up on A",
         [](EventSystemTest& t, auto*, auto*) {
             t.Tap({50, 50});
         },
         {"A.onClick"}},
        {"down on A, up on B",
         [](EventSystemTest& t, auto*, auto*) {
             // A covers x from 0 to 100 and B from 200 to 300, so the finger goes down on A and
             // comes up on B. Neither is clicked.
             t.Down({50, 50});
             t.Frame();
             t.Move({250, 50});
             t.Up({250, 50});
             t.Drain();
         },
         {}},
        {"down on A, out and back, up on A",
         [](EventSystemTest& t, auto*, auto*) {
             // Leaving the button does not cancel the press; what counts is the object under the
             // finger when it comes up.
             t.Down({50, 50});
             t.Frame();
             t.Move({250, 50});
             t.Frame();
             t.Move({60, 60});
             t.Up({60, 60});
             t.Drain();
         },
         {"A.onClick"}},
        {"down on the label inside A",
         [](EventSystemTest& t, auto*, auto*) {
             // The point lies in the label's square from 80 to 100. The label is hit first but
             // handles no clicks, so the click goes up to A.
             t.Tap({90, 90});
         },
         {"A.onClick"}},
        {"A not interactable",
         [](EventSystemTest& t, eng::Button* a, auto*) {
             a->SetInteractable(false);
             t.Tap({50, 50});
         },
         {}},
        {"A made non-interactable by a canvas group",
         [](EventSystemTest& t, eng::Button* a, auto*) {
             // The group sits on A itself; a group also governs the object that carries it.
             a->gameObject()->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
             t.Tap({50, 50});
         },
         {}},
        {"A made non-interactable between down and up",
         [](EventSystemTest& t, eng::Button* a, auto*) {
             t.Down({50, 50});
             t.Frame();
             // The press was accepted while A was interactable, so the state has to be checked
             // again when the finger comes up.
             a->SetInteractable(false);
             t.Up({50, 50});
             t.Drain();
         },
         {}},
        {"A behind an overlay that catches nothing",
         [](EventSystemTest& t, auto*, auto*) {
             // Added to the canvas after the buttons, so it lies on top of them. It has no
             // handlers, yet it stops the touch from reaching A.
             t.MakeImage("Overlay", t.engine.FindRootObject("Canvas"), 0, 0, 720, 1280);
             t.Tap({50, 50});
         },
         {}},
        {"two fingers on A and B at once",
         [](EventSystemTest& t, auto*, auto*) {
             // The second argument tells the fingers apart. Each has its own press, so B's down
             // does not replace A's, and the clicks come in the order of the ups.
             t.Down({50, 50}, 0);
             t.Down({250, 50}, 1);
             t.Up({50, 50}, 0);
             t.Up({250, 50}, 1);
             t.Drain();
         },
         {"A.onClick", "B.onClick"}},
    };
    for (const auto& c : cases) {
        // The scene is built anew for every case, because some cases disable A or add objects to
        // it.
        auto* canvas = MakeCanvas("Canvas");
        eng::Button* a = MakeButton("A", canvas, 0, 0);
        MakeImage("Label", a->gameObject(), 80, 80, 20, 20)->SetRaycastTarget(true);
        eng::Button* b = MakeButton("B", canvas, 200, 0);
        // Starts the case with an empty log, so the comparison covers this case's clicks alone.
        log.clear();
        c.play(*this, a, b);
        EXPECT_EQ(log, c.clicks) << c.what;
        GameObject::Destroy(canvas);
        // Lets the destruction take effect before the next case builds a canvas with the same
        // name, which the overlay case looks up by that name.
        Frame();
    }
}

TEST_F(EventSystemTest, EnterExitDownUpFollowTheTouch) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = MakeImage("Panel", canvas, 0, 0, 400, 400)->gameObject();
    // Panel can handle a press as well, but the press stops at the first handler above the hit, so
    // no "Panel.Down" is expected.
    panel->AddComponent<Recorder>();
    auto* left = MakeImage("Left", panel, 0, 0, 100, 100)->gameObject();
    left->AddComponent<Recorder>();
    auto* right = MakeImage("Right", panel, 200, 0, 100, 100)->gameObject();
    right->AddComponent<Recorder>();

    Down({50, 50});
    Frame();
    // Left and Right share Panel as parent.
    Move({250, 50});  // from Left to Right: the common parent stays entered
    Frame();
    Up({250, 50});
    Drain();
    // Enter goes from the inner object outwards. The up goes to Left, which got the down, and
    // there is no click because the finger ended on Right. Lifting a touch also ends its hover,
    // hence the two exits at the end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Left.Enter", "Panel.Enter", "Left.Down", "Left.Exit",
                                        "Right.Enter", "Left.Up", "Right.Exit", "Panel.Exit"}));
}

TEST_F(EventSystemTest, ScrollViewTakesTheDragAndTheButtonInsideIsNotClicked) {
    auto* canvas = MakeCanvas("Canvas");
    auto* view = MakeImage("Scroll View", canvas, 0, 0, 400, 400)->gameObject();
    auto* scroll = view->AddComponent<LoggingScroll>();
    // The content is 1200 wide in a view 400 wide, so it can scroll by 800.
    auto* content = MakeRect("Content", view, 0, 0, 1200, 400)->rectTransform();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    // Without inertia the content stays where the drag left it, so the positions below are exact.
    scroll->SetInertia(false);
    // The item covers 50 to 150 in both directions, so the press at (100, 100) lands on it. It
    // handles no drags, so those go up to the scroll view.
    MakeButton("Item", content->gameObject(), 50, 50);

    Down({100, 100});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"InitDrag"}));
    Move({95, 100});  // within the drag threshold
    Frame();
    EXPECT_EQ(log.size(), 1u);
    // Now 40 pixels from the press, which is past the threshold: the drag begins and its first
    // Drag follows in the same frame.
    Move({60, 100});
    Frame();
    Move({20, 100});
    Frame();
    Up({20, 100});
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"InitDrag", "BeginDrag", "Drag", "Drag", "EndDrag"}));
    // The drag begins at 60, where the threshold was passed, not at 100 where the finger went
    // down. The later move from 60 to 20 gives the delta of -40.
    EXPECT_EQ(scroll->beginX, 60);
    EXPECT_EQ(scroll->lastDeltaX, -40);
    // The content followed the pointer from where the drag began, 40 pixels left.
    EXPECT_NEAR(content->anchoredPosition().x, 600 - 40, 1e-3);
    EXPECT_FALSE(scroll->dragging());
    // The content moved 40 of the 800 pixels it can scroll, which is 0.05.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 40.0f / 800, 1e-4);

    // A plain tap on the item inside (moved with the content) still clicks it.
    log.clear();
    // The item moved 40 to the left and now covers x from 10 to 110, so 100 still hits it and 130
    // no longer does.
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"InitDrag", "Item.onClick"}));
    Tap({130, 100});  // where it was before the drag
    // The scroll view still gets the press, but no click entry follows it.
    EXPECT_EQ(log.back(), "InitDrag");
}

TEST_F(EventSystemTest, ClicksForwardedByHandReachTheTargetOnly) {
    // A full-screen overlay that lets one target through, as a tutorial's tap filter does.
    class TapFilter : public eng::Behaviour, public eng::IPointerClickHandler {
      public:
        void OnPointerClick(PointerEventData& e) override {
            auto& es = eng::Engine::Current().eventSystem();
            // The filter covers the screen and is the object that was hit, so it casts again to
            // see what else lies under the point. Its own object may be among the hits and is
            // skipped like any other that is not the target.
            for (auto& hit : es.RaycastAll(e.position)) {
                if (hit.gameObject.get() != target) continue;
                // The click is handed straight to the target with the original event data, and the
                // loop ends so that it is clicked once.
                es.ExecuteClick(target, &e);
                ++passed;
                return;
            }
        }
        GameObject* target = nullptr;
        int passed = 0;
    };
    auto* canvas = MakeCanvas("Game");
    eng::Button* sell = MakeButton("Sell", canvas, 0, 0);
    MakeButton("Other", canvas, 200, 0);
    // This canvas has to lie above the game's, or taps would reach the buttons without passing the
    // filter.
    auto* tutorial = MakeCanvas("Tutorial", 98);
    auto* filter =
        MakeImage("Focus", tutorial, 0, 0, 720, 1280)->gameObject()->AddComponent<TapFilter>();
    filter->target = sell->gameObject();

    // The cast finds Other but not the target, so the loop runs out and nothing is clicked.
    Tap({250, 50});  // on Other: swallowed
    EXPECT_TRUE(log.empty());
    Tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"Sell.onClick"}));
    EXPECT_EQ(filter->passed, 1);

    // By hand, without a pointer; and up the hierarchy from a child.
    log.clear();
    // Works without event data and reports whether the object handled the click.
    EXPECT_TRUE(es().ExecuteClick(sell->gameObject()));
    auto* label = MakeRect("Label", sell->gameObject(), 0, 0, 10, 10);
    // ExecuteClick tries just the given object, and the label has no handler.
    // ExecuteClickHierarchy climbs from it and returns the object that took the click.
    EXPECT_FALSE(es().ExecuteClick(label));
    EXPECT_EQ(es().ExecuteClickHierarchy(label), sell->gameObject());
    // The refused call on the label adds no entry, so there are two and not three.
    EXPECT_EQ(log, (std::vector<std::string>{"Sell.onClick", "Sell.onClick"}));
}

TEST_F(EventSystemTest, ListenersMayChangeTheListDuringAClickAndMayCloseTheirPanel) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = MakeRect("Panel", canvas, 0, 0, 720, 1280);
    auto* close =
        MakeImage("Close", panel, 0, 0, 100, 100)->gameObject()->AddComponent<eng::Button>();
    int first = 0, second = 0, added = 0;
    // Declared ahead of the listeners because the first one reads both by reference; they are
    // filled in by the time a click arrives.
    eng::ListenerId idFirst = 0, idSecond = 0;
    idFirst = close->onClick.AddListener([&] {
        ++first;
        // The listener removes itself while it runs and still uses its captures afterwards, so the
        // list must keep a running listener alive until it returns.
        close->onClick.RemoveListener(idFirst);
        close->onClick.RemoveListener(idSecond);
        // A listener added during a click is not part of that click, so added stays 0.
        close->onClick.AddListener([&] { ++added; });
        // The button lies inside the panel, so it must last until its own click has been
        // delivered; the panel is gone when Tap returns.
        GameObject::Destroy(panel);  // the panel closes itself from its own button
    });
    idSecond = close->onClick.AddListener([&] { ++second; });
    Tap({50, 50});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(canvas->transform()->childCount(), 0);
    Tap({50, 50});  // nothing left to hit
    EXPECT_EQ(first + second + added, 1);
}

// A control works its state out again only when something it depends on changed: every change of
// the canvas groups above it must show by the end of the frame, in its state and its drawing.
TEST_F(EventSystemTest, ControlsFollowTheCanvasGroupsAboveThem) {
    struct Scene {
        // The button starts under panel, whose group is interactable; other carries a group that
        // is not.
        GameObject *canvas, *panel, *other;
        eng::Button* button;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool interactable;
    } cases[] = {
        {"nothing changes", [](Scene&) {}, true},
        {"the panel's group turns non-interactable",
         [](Scene& s) { s.panel->GetComponent<eng::CanvasGroup>()->SetInteractable(false); },
         false},
        {"a non-interactable group added to the canvas",
         [](Scene& s) { s.canvas->AddComponent<eng::CanvasGroup>()->SetInteractable(false); },
         false},
        {"moved under a non-interactable panel",
         [](Scene& s) { s.button->transform()->SetParent(s.other->transform()); }, false},
        {"the non-interactable panel's group disabled",
         [](Scene& s) {
             // The move alone would disable the button; turning the group off must undo that
             // within the same frame.
             s.button->transform()->SetParent(s.other->transform());
             s.other->GetComponent<eng::CanvasGroup>()->SetEnabled(false);
         },
         true},
        {"a group on the button ignores the ones above",
         [](Scene& s) {
             // The button's own group cuts it off from the ones above, so its new parent's group
             // no longer counts.
             s.button->transform()->SetParent(s.other->transform());
             s.button->gameObject()->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         true},
        {"the non-interactable group destroyed",
         [](Scene& s) {
             s.button->transform()->SetParent(s.other->transform());
             GameObject::Destroy(s.other->GetComponent<eng::CanvasGroup>());
             // Destroy is deferred, so this carries it out at once, before the frame that has to
             // notice the missing group.
             eng::Engine::Current().FlushDestroyed();
         },
         true},
    };
    for (const auto& c : cases) {
        Scene s;
        s.canvas = MakeCanvas(std::string("Canvas ") + c.what);
        s.panel = MakeRect("Panel", s.canvas, 0, 0, 720, 1280);
        s.panel->AddComponent<eng::CanvasGroup>();
        s.other = MakeRect("Other", s.canvas, 0, 0, 720, 1280);
        s.other->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
        s.button = MakeButton("Button", s.panel, 100, 100);
        eng::Image* label = MakeImage("Label", s.button->gameObject(), 10, 10, 50, 20);
        // Lets the button settle in its normal state first. Without this frame the change would be
        // part of its first evaluation, and a missed update would not show.
        Frame();
        ASSERT_EQ(s.button->currentState(), eng::Selectable::State::Normal) << c.what;
        c.change(s);
        Frame();
        EXPECT_EQ(s.button->IsInteractable(), c.interactable) << c.what;
        EXPECT_EQ(s.button->currentState(), c.interactable ? eng::Selectable::State::Normal
                                                           : eng::Selectable::State::Disabled)
            << c.what;
        // The state alone is not enough: the drawn tint must follow too, with alpha 1 when
        // interactable and the disabled colour's alpha otherwise.
        const eng::Color tint = s.button->targetGraphic()->tint();
        EXPECT_EQ(tint.a, c.interactable ? 1.0f : s.button->colors().disabled.a) << c.what;
        // The label is a child of the button and not its target graphic, and it must turn grey as
        // well.
        EXPECT_EQ(label->greyed(), !c.interactable) << c.what;
        GameObject::Destroy(s.canvas);
        engine.FlushDestroyed();
    }
}

// Casts are remembered per component type: every type must get its own answer, wherever the
// interface lies in its object.
TEST(ComponentCastTest, CastsAreTheDynamicCastsOfEachType) {
    struct Plain : eng::Behaviour {};
    // The click interface comes after the drop interface here, while in Third it is the first one
    // after Behaviour. An offset remembered for one type would give a wrong pointer for the other.
    struct Second : eng::Behaviour, eng::IDropHandler, eng::IPointerClickHandler {
        void OnDrop(PointerEventData&) override {}
        void OnPointerClick(PointerEventData&) override {}
    };
    struct Third : eng::Behaviour, eng::IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override {}
    };
    Plain plain;
    // Two objects of one type: what is remembered must not be the pointer itself, or second2 would
    // get the address inside second.
    Second second, second2;
    Third third;
    eng::Component* all[] = {&plain, &second, &third, &second2, &plain, &third};
    // The second round asks again when every type has been seen. Plain tests the remembered "no":
    // both casts must stay null.
    for (int round = 0; round < 2; ++round) {
        for (eng::Component* c : all) {
            // dynamic_cast is the reference; comparing pointers also catches a cast that finds the
            // interface but returns the wrong address.
            EXPECT_EQ(eng::CastComponent<eng::IPointerClickHandler>(c),
                      dynamic_cast<eng::IPointerClickHandler*>(c));
            EXPECT_EQ(eng::CastComponent<eng::IDropHandler>(c),
                      dynamic_cast<eng::IDropHandler*>(c));
        }
    }
}

}  // namespace
