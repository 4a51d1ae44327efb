// SDL events reach the game as the gestures and application events a phone would give: the
// mouse is finger 0, the wheel pinches, touches are fingers, Escape is the back key, focus and
// minimising are the application's focus, closing is a quit.
#if MUNCHORA_HAS_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/window/EventMapper.h"

namespace {

using eng::Vec2;

// Builds SDL events by hand, passes them through an EventMapper into a real engine, and checks
// what comes out as gesture names, key states, application callbacks and quit results. The free
// functions fill in just the fields a test cares about. Send() hands over a batch and then ticks
// the engine, because gestures are recognised as frames pass. The fixture's subscribers append
// each gesture's name to names_ and keep the gesture in last_, so a test clears names_ before a
// new sequence.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Fills both the whole-step and the precise field; the cast drops fractions, so 0.5 would leave y
// at 0 while preciseY keeps it.
SDL_Event Wheel(float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = int(y);
    e.wheel.preciseY = y;
    return e;
}
// SDL gives touch positions as fractions of the window, not pixels: (0.5, 0.5) is the middle,
// whatever the window's size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Turns the two application callbacks into words in one list, so that their relative order can be
// checked. The test owns the list and must set the pointer before an event arrives, as the
// callbacks use it unchecked.
class FocusLog : public eng::Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

// An engine with a 360x640 screen in a window of the same size (mapping: y flips).
class EventMapperTest : public ::testing::Test {
  protected:
    EventMapperTest() : engine_(Config()) {
        mapper_.SetSizes(360, 640, 360, 640);
        // No point has an interface element under it, so these tests need no canvas.
        engine_.gestures().SetUiPicker([](Vec2) { return nullptr; });
        // Subscribes one recorder per signal. The inner lambda copies the name pointer, which
        // stays valid because the callers pass string literals.
        auto log = [this](eng::Signal<const eng::Gesture&>& s, const char* name) {
            s.Add([this, name](const eng::Gesture& g) {
                if (!names_.empty()) names_ += ' ';
                names_ += name;
                last_ = g;
            });
        };
        eng::Gestures& g = engine_.gestures();
        log(g.OnSimpleTap, "Tap");
        log(g.OnDoubleTap, "DoubleTap");
        log(g.OnSwipeStart, "SwipeStart");
        log(g.OnSwipeEnd, "SwipeEnd");
        log(g.OnPinch, "Pinch");
        log(g.OnPinchEnd, "PinchEnd");
        log(g.OnTouchUp, "Up");
    }
    // Static because it runs while engine_ is being initialised, before the members declared after
    // it exist.
    static eng::EngineConfig Config() {
        eng::EngineConfig c;
        c.screenWidth = 360;
        c.screenHeight = 640;
        return c;
    }
    // Delivers the events, then runs `frames` frames of 1/60 s.
    void Send(std::vector<SDL_Event> events, int frames = 1) {
        // The whole batch is handled before the first tick, so its events fall in the same frame.
        // With frames at 0 nothing is ticked, and the test can step the input itself.
        for (const SDL_Event& e : events) results_.push_back(mapper_.Handle(e, engine_));
        for (int i = 0; i < frames; ++i) engine_.Tick(1.0 / 60);
    }

    eng::Engine engine_;
    eng::EventMapper mapper_;
    std::string names_;
    // Overwritten by each recorded gesture of whatever kind: after "SwipeEnd Up" it holds the Up
    // gesture.
    eng::Gesture last_;
    // Grows over all Send() calls of a test, one entry per event; clear it before looking up an
    // entry by index.
    std::vector<eng::EventMapper::Result> results_;
};

struct GestureCase {
    const char* name;
    // An empty inner list is a frame in which nothing arrives.
    std::vector<std::vector<SDL_Event>> frames;  // the events delivered before each frame
    const char* expected;
};

// All cases share one engine, so each must release the buttons and fingers it pressed, or the next
// would start with them held.
TEST_F(EventMapperTest, EventSequencesBecomeGestures) {
    const GestureCase cases[] = {
        {"click",
         {{Button(SDL_MOUSEBUTTONDOWN, 100, 100)}, {Button(SDL_MOUSEBUTTONUP, 100, 100)}},
         "Tap Up"},
        {"two quick clicks",
         {{Button(SDL_MOUSEBUTTONDOWN, 100, 100)},
          {Button(SDL_MOUSEBUTTONUP, 100, 100)},
          {Button(SDL_MOUSEBUTTONDOWN, 102, 101)},
          {Button(SDL_MOUSEBUTTONUP, 102, 101)}},
         "Tap Up DoubleTap Up"},
        {"mouse drag",
         {{Button(SDL_MOUSEBUTTONDOWN, 100, 300)},
          {Motion(130, 300)},
          {Motion(170, 300)},
          {Button(SDL_MOUSEBUTTONUP, 170, 300)}},
         "SwipeStart SwipeEnd Up"},
        {"right button",
         {{Button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT)},
          {Button(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_RIGHT)}},
         ""},
        {"hover only", {{Motion(10, 10)}, {Motion(80, 10)}}, ""},
        {"wheel notch", {{Wheel(1)}, {}}, "Pinch Pinch PinchEnd"},
        {"touch tap",
         {{Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)}, {Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}},
         "Tap Up"},
        {"touch pinch",
         {{Finger(SDL_FINGERDOWN, 5, 0.4f, 0.5f)},
          {Finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f)},
          {Finger(SDL_FINGERMOTION, 9, 0.8f, 0.5f)},
          {Finger(SDL_FINGERUP, 9, 0.8f, 0.5f)},
          {Finger(SDL_FINGERUP, 5, 0.4f, 0.5f)}},
         "Pinch Pinch PinchEnd Up Up"},
        {"motion of an unknown finger", {{Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f)}}, ""},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        names_.clear();
        for (const auto& events : c.frames) Send(events);
        Send({}, 30);  // past the double-tap interval: the next case starts afresh
        // Compared after the 30 idle frames, so a gesture that surfaces late, such as the end of a
        // wheel pinch, is part of the result too.
        EXPECT_EQ(names_, c.expected);
    }
}

TEST_F(EventMapperTest, PositionsAreScreenPixelsFromTheBottomLeft) {
    // A window of 180x320 points drawing 360x640 pixels (a high-density display).
    mapper_.SetSizes(180, 320, 360, 640);
    // Two pixels per point: (30, 20) from the top left becomes x = 60 and 40 pixels below the top,
    // which is 600 from the bottom.
    Send({Button(SDL_MOUSEBUTTONDOWN, 30, 20)});
    Send({Button(SDL_MOUSEBUTTONUP, 30, 20)});
    EXPECT_EQ(last_.position.x, 60);
    EXPECT_EQ(last_.position.y, 640 - 40);

    names_.clear();
    Send({Button(SDL_MOUSEBUTTONDOWN, 100, 200)}, 20);
    Send({Motion(140, 200)}, 20);  // 40 points right = 80 pixels
    Send({Button(SDL_MOUSEBUTTONUP, 140, 200)});
    EXPECT_EQ(names_, "SwipeStart SwipeEnd Up");
    // Read from the Up gesture, the last one recorded, so the drag's total must survive past
    // SwipeEnd.
    EXPECT_NEAR(last_.totalVector.x, 80, 1e-3);
    EXPECT_NEAR(last_.totalVector.y, 0, 1e-3);

    // With a banner strip of 40 pixels below the screen, the screen's top is still the window's.
    mapper_.SetSizes(360, 640, 360, 640, 600);
    Send({Button(SDL_MOUSEBUTTONDOWN, 30, 20)}, 30);
    Send({Button(SDL_MOUSEBUTTONUP, 30, 20)});
    // The screen is the upper 600 pixels of the window, so 20 below the top is 580 from the
    // screen's bottom.
    EXPECT_EQ(last_.position.y, 600 - 20);
}

TEST_F(EventMapperTest, EscapeIsTheBackKeyAndRepeatsAreIgnored) {
    // No ticks here: a full frame would use up the key press before the test could look at it.
    Send({Key(SDL_KEYDOWN, SDLK_ESCAPE)}, 0);
    engine_.input().BeginFrame(0);
    EXPECT_TRUE(engine_.input().GetKeyDown(eng::Key::Escape));
    engine_.input().EndFrame();
    // A held key makes SDL send further key-down events, marked by this flag.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    Send({repeat, Key(SDL_KEYUP, SDLK_ESCAPE)}, 0);
    engine_.input().BeginFrame(0);
    EXPECT_TRUE(engine_.input().GetKeyUp(eng::Key::Escape));
    // Neither the repeat nor the release leaves anything waiting for a later frame.
    EXPECT_FALSE(engine_.input().HasPending());
}

TEST_F(EventMapperTest, FocusMinimiseAndCloseReachTheApplication) {
    std::vector<std::string> log;
    eng::GameObject* go = eng::GameObject::Create("Listener");
    go->AddComponent<FocusLog>()->log = &log;
    engine_.Tick(1.0 / 60);

    // The mouse held when focus goes never comes up: the finger is cancelled, not tapped.
    names_.clear();
    // Press and focus loss arrive in one batch, before any frame has seen the finger.
    Send({Button(SDL_MOUSEBUTTONDOWN, 100, 100), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, 3);
    // The late release finds no finger to lift, so names_ holds a single "Up" from the
    // cancellation.
    Send({Button(SDL_MOUSEBUTTONUP, 100, 100)}, 3);
    EXPECT_EQ(names_, "Up");
    Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    // The log was not cleared after the focus loss sent further up, yet holds one "blur": losing
    // focus twice in a row is reported once.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // Drops the results of the earlier events so that entry 0 belongs to the close event.
    results_.clear();
    Send({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_TRUE(results_[0].quit);
}

}  // namespace

#endif
