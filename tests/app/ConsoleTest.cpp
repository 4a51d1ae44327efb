// The console against a running engine (no game booted): a line's frames run one at a time as
// the front end asks for them, "texts" reads what the UI tree draws, and hostile lines end the run
// with one error line instead of crashing or hanging it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Console.h"
#include "app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// Runs console lines against a started headless host with empty game hooks and judges them by exit
// status, frame count and the JSON lines printed to a shared stream. A line goes in through Begin,
// and Frame is called until busy() turns false, or RunLine takes it in one call. The host is
// shared: tests build UI objects in its engine and set its hooks, and the console reads both. A
// console that has ended accepts no more lines, so tests of failing lines make further consoles
// over the same host and stream.
class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests run side by side in separate
        // processes do not share saved data.
        dir_ = std::filesystem::temp_directory_path() /
               ("munchora-console-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        app::Options options;
        options.headless = true;
        options.dataDir = dir_;
        options.clock = "2026-03-01T10:00:00";
        host_ = std::make_unique<app::Host>(options, app::GameHooks{});
        host_->Start();
        console_ = std::make_unique<app::Console>(*host_, out_);
    }
    void TearDown() override {
        // The console was built over the host, so it goes first. The folder is removed last, when
        // the host that was given it as data folder is gone.
        console_.reset();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Counts finished lines since the stream was last cleared; text without a closing newline does
    // not count.
    long Lines() const {
        const std::string printed = out_.str();
        return long(std::count(printed.begin(), printed.end(), '\n'));
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::Host> host_;
    std::ostringstream out_;
    // Declared after the host and the stream, so it is also destroyed before them if TearDown
    // never resets it.
    std::unique_ptr<app::Console> console_;
};

TEST_F(ConsoleTest, ALineRunsItsFramesOneAtATimeAsTheFrontEndDrivesThem) {
    const auto frame = [&] { return long(host_->engine().time().frameCount()); };
    const long start = frame();
    console_->Begin("wait 1", 1);
    EXPECT_TRUE(console_->busy());
    EXPECT_EQ(frame(), start);  // nothing runs before the front end asks for a frame
    // One second is 60 frames: after 59 the line is still busy, and the next one completes it.
    for (int i = 0; i < 59; ++i) console_->Frame();
    EXPECT_TRUE(console_->busy());
    console_->Frame();
    EXPECT_FALSE(console_->busy());
    EXPECT_EQ(frame(), start + 60);
    console_->Frame();  // not busy: no frame
    EXPECT_EQ(frame(), start + 60);

    // A repeated command runs its frames as often as it is repeated; queries print at once.
    console_->Begin("repeat 3 frames 2 # six frames", 2);
    // Three repeats of two frames make six, and the text after # adds nothing. The loop counts
    // calls of Frame, so a repeat that needed an extra call between rounds would show up as more
    // than six.
    int frames = 0;
    for (; console_->busy(); ++frames) console_->Frame();
    EXPECT_EQ(frames, 6);
    console_->Begin("repeat 2 state", 3);
    EXPECT_FALSE(console_->busy());
    // The stream has not been cleared since the test began, so two lines also mean that the wait
    // and frames commands printed nothing.
    EXPECT_EQ(Lines(), 2);
    EXPECT_FALSE(console_->ended());

    // The first failure of a repeated command ends the repeat and the run.
    out_.str("");
    EXPECT_FALSE(console_->RunLine("repeat 5 expect state scene == \"nowhere\"", 4));
    EXPECT_TRUE(console_->ended());
    EXPECT_EQ(console_->status(), 1);
    // Five repeats could print five errors; one line shows that the repeat stopped at its first
    // failure.
    EXPECT_EQ(Lines(), 1) << out_.str();
    console_->Begin("frames 1", 5);  // the run is over
    EXPECT_FALSE(console_->busy());
}

// A rectangle of a screen canvas at screen pixels (x, y) from the lower-left corner.
eng::GameObject* Rect(const std::string& name, eng::GameObject* parent, float x, float y, float w,
                      float h) {
    auto* go = eng::GameObject::Create(name, parent ? parent->transform() : nullptr, true);
    auto* rt = go->rectTransform();
    // Both anchors sit at the parent's lower-left corner, so for a nested rectangle x and y count
    // from the parent, not from the screen. The pivot is the centre, hence the added half size: a
    // 100 by 40 label at (10, 10) gets the anchored position (60, 30).
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x + w / 2, y + h / 2});
    return go;
}

eng::Text* Label(const std::string& name, eng::GameObject* parent, float x, float y,
                 const std::string& text) {
    // The fixed height of 40 lets labels placed 50 apart stand above each other without
    // overlapping.
    auto* t = Rect(name, parent, x, y, 100, 40)->AddComponent<eng::Text>();
    t->SetText(text);
    return t;
}

TEST_F(ConsoleTest, TextsListsWhatTheScreenShowsInDrawingOrder) {
    // Created first, drawn last: the higher sorting order.
    auto* high = eng::GameObject::Create("High", nullptr, true);
    high->AddComponent<eng::Canvas>()->SetSortingOrder(5);
    Label("Top", high, 10, 10, "on top");

    auto* low = eng::GameObject::Create("Low", nullptr, true);
    low->AddComponent<eng::Canvas>();
    Label("A", low, 10, 10, "first");
    // Hidden, Clear, Inside, Away and Blank must each be left out for a single reason. All but
    // Away lie near the lower-left corner of the screen, so their position cannot be what excludes
    // them.
    Label("Hidden", low, 10, 60, "inactive")->gameObject()->SetActive(false);
    Label("Clear", low, 10, 110, "transparent")->SetColor(eng::Color::White().WithAlpha(0));
    auto* faded = Rect("Faded", low, 0, 0, 720, 1280);
    // The label inside keeps its own opaque colour, so it is left out only if the fading of its
    // ancestors is taken into account.
    faded->AddComponent<eng::CanvasGroup>()->SetAlpha(0);
    Label("Inside", faded, 10, 160, "in a faded group");
    // Spans x from -500 to -400, wholly left of the screen.
    Label("Away", low, -500, 10, "off the screen");
    Label("Blank", low, 10, 210, "");
    // The view covers x 100 to 300 and y 300 to 400. Shown spans x 120 to 220 inside it; Clipped
    // spans x 500 to 600, still on the screen, so only the mask can hide it.
    auto* view = Rect("View", low, 100, 300, 200, 100);
    view->AddComponent<eng::Image>();
    view->AddComponent<eng::Mask>();
    Label("Shown", view, 20, 20, "in the view");
    Label("Clipped", view, 400, 20, "outside the view");
    auto* panel = Rect("Info", low, 0, 600, 720, 200);
    Label("Title", Rect("Box", panel, 0, 0, 720, 200), 10, 10, "a panel's");
    // The panel's object is called Info and lies under Low, but its class name is InfoPanel. The
    // expected path starts with the class name, which shows that an open panel replaces the part
    // of the path above it.
    host_->hooks().openPanels = [] { return std::vector<std::string>{"InfoPanel"}; };
    host_->hooks().findPanel = [panel](const std::string& cls) {
        return cls == "InfoPanel" ? panel->transform() : nullptr;
    };
    console_->Begin("frames 1", 1);
    while (console_->busy()) console_->Frame();

    const app::Json expected = app::Json::parse(R"({"texts": [
        {"path": "Low/A", "text": "first"},
        {"path": "Low/View/Shown", "text": "in the view"},
        {"path": "InfoPanel/Box/Title", "text": "a panel's"},
        {"path": "High/Top", "text": "on top"}]})");
    EXPECT_EQ(console_->Texts(), expected) << console_->Texts().dump(1);
    // Cleared so that the stream holds the answer to "texts" alone; parsing the whole of it would
    // fail if anything else were printed.
    out_.str("");
    EXPECT_TRUE(console_->RunLine("texts", 2));
    EXPECT_EQ(app::Json::parse(out_.str()), expected);
    std::string error;
    EXPECT_TRUE(console_->Get("InfoPanel/Box/Title", error)) << error;  // the path get takes
}

TEST_F(ConsoleTest, HostileLinesEndTheRunWithOneErrorLine) {
    // Balanced brackets are well-formed JSON, but code that calls itself once per level could
    // exhaust the stack on them. The variant below without closing brackets is deep and malformed
    // at once.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The numbers go past different limits: 18446744073709551616 is 2^64, one more than a 64-bit
    // unsigned index holds, and 1e39 is beyond a float but not a double. 3000000 days are about
    // 8213 years, which leads from 2026 to beyond 10200. The long durations would keep the run
    // going practically for ever if they were accepted.
    const std::string lines[] = {
        "expect state panels.99999999999999999999 == 1",
        "expect state panels.18446744073709551616 == 1",
        "expect state panels == " + deep,
        "expect state panels == " + std::string(100000, '['),
        "drag 0 0 100 100 1e9",
        "drag 0 0 1e300 100",
        "wait_panel NoSuchPanel 1e7",
        "clock +1e12d",
        "clock +1e300d",
        "clock -1e300d",
        "clock +3000000d",  // past the year 9999
        "tap 1e300 10",
        "pinch -1e39",
        "wait 1e300",
        "frames 1e300",
    };
    for (const std::string& line : lines) {
        // Shortened because some of the lines are 100000 characters or longer.
        SCOPED_TRACE(line.substr(0, 60));
        out_.str("");
        // Clock and frame count are taken anew for each line and must be unchanged afterwards, so
        // a line has to be refused before it does any of its work, not after a part of it.
        const double clockBefore = host_->engine().clock().NowUtcSeconds();
        const long framesBefore = long(host_->engine().time().frameCount());
        // A failed line ends its console, so each line gets a new one. The host stays the same, so
        // harm done by one line would also show in the next.
        app::Console console(*host_, out_);
        EXPECT_FALSE(console.RunLine(line, 1));
        EXPECT_EQ(console.status(), 1);
        const std::string printed = out_.str();
        ASSERT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        // With exceptions turned off, unparsable text gives a discarded value, which is not an
        // object and fails the check below with the text shown.
        auto j = app::Json::parse(printed, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("error")) << printed;
        EXPECT_EQ(host_->engine().clock().NowUtcSeconds(), clockBefore);
        EXPECT_EQ(long(host_->engine().time().frameCount()), framesBefore);
    }
}

TEST_F(ConsoleTest, PressHoldsAControlDownUntilReleaseCompletesItsClick) {
    auto* canvas = eng::GameObject::Create("Screen", nullptr, true);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::GraphicRaycaster>();
    auto* go = Rect("Buy", canvas, 100, 100, 200, 100);
    go->AddComponent<eng::Image>();
    auto* button = go->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Every line used with this helper is meant to succeed, so a console that has ended means an
    // error, and false is returned.
    const auto run = [&](const std::string& line) {
        console_->Begin(line, 1);
        while (console_->busy()) console_->Frame();
        return !console_->ended();
    };

    // Held: drawn pressed, and held for as long as frames run, without a click.
    ASSERT_TRUE(run("press Screen/Buy")) << out_.str();
    // The press has to outlast its own line: it is still held after 30 more frames, half a second,
    // run by a separate command.
    ASSERT_TRUE(run("frames 30"));
    // The event system keeps the game object that is pressed, not its Button component, hence the
    // comparison with go.
    EXPECT_EQ(host_->engine().eventSystem().pressedButton.get(), go);
    EXPECT_EQ(clicks, 0);
    // Lifted over the control: the click a finger would make.
    ASSERT_TRUE(run("release")) << out_.str();
    EXPECT_EQ(host_->engine().eventSystem().pressedButton.get(), nullptr);
    EXPECT_EQ(clicks, 1);

    // A release without a press, and a second press while held, are errors.
    for (const char* lines : {"release", "press Screen/Buy\npress Screen/Buy"}) {
        SCOPED_TRACE(lines);
        out_.str("");
        // The lone release is an error only because the release above has already let go of the
        // button on this shared host.
        app::Console console(*host_, out_);
        std::istringstream in(lines);
        std::string line;
        bool ok = true;
        // Feeds the text line by line, numbered from 1, and stops at the first line that ends the
        // console.
        for (int n = 1; ok && std::getline(in, line); ++n) {
            console.Begin(line, n);
            while (console.busy()) console.Frame();
            ok = !console.ended();
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(console.status(), 1);
        EXPECT_NE(out_.str().find("\"error\""), std::string::npos) << out_.str();
    }
}

}  // namespace
