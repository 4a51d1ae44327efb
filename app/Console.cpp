/*
 * Runs automation commands against a live game, each command a coroutine that suspends whenever it
 * needs the game to advance by a frame. Begin parses a line, keeps it in current_ and starts its
 * task; each later Frame runs one host frame and resumes the innermost coroutine through resume_,
 * whose being set is what makes the console busy. RunCommand finds the handler in the command
 * table and passes its bool result back up. False ends the run, with status 1 if Fail was called
 * on the way and unchanged status for a quit. Commands act through the engine's input queue, the
 * host's optional hooks and the UI tree, and look the engine up through the host because it can
 * stop or restart between lines.
 */
#include "app/Console.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {

// ---------------------------------------------------------------- the table of commands

const std::vector<CommandDef>& ConsoleCommands() {
    using K = ArgKind;
    // X and Y share one symmetric range, so points left of or above the screen are accepted too.
    const ArgDef x{"X", K::Number, -kMaxCoordinate, kMaxCoordinate};
    const ArgDef y{"Y", K::Number, -kMaxCoordinate, kMaxCoordinate};
    // Takes its argument by value, so x and y keep their own names while drag gets four renamed
    // copies with the same limits.
    const auto named = [](ArgDef a, const char* name) {
        a.name = name;
        return a;
    };
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The handlers are private members of Console, which is why this function is its friend.
    static const std::vector<CommandDef> table = {
        {.name = "frames",
         .args = {{"N", K::Whole, 0, kMaxFrames}},
         .run = &Console::CmdFrames,
         .help = "run N frames"},
        {.name = "wait",
         .args = {{"S", K::Number, 0, kMaxWaitSeconds}},
         .run = &Console::CmdWait,
         .help = "run frames for S seconds"},
        {.name = "wait_panel",
         .args = {{"CLASS"}, {"S", K::Number, 0, kMaxWaitPanelSeconds, true}},
         .run = &Console::CmdWaitPanel,
         .help = "run frames until panel CLASS is open (at most S seconds, default 10)"},
        {.name = "tap",
         .args = {x, y},
         .run = &Console::CmdTap,
         .help = "a tap of finger 0 at screen pixel (X, Y), origin at the top-left corner"},
        {.name = "click",
         .args = {{"PATH"}},
         .run = &Console::CmdClick,
         .help = "a tap at the screen centre of the UI element PATH"},
        {.name = "press",
         .args = {{"PATH"}},
         .run = &Console::CmdPress,
         .help = "finger 0 goes down at the screen centre of the UI element PATH and stays down "
                 "(a held press, drawn pressed, for a shot); release lifts it"},
        {.name = "release",
         .run = &Console::CmdRelease,
         .help = "finger 0, held down by press, lifts where it went down (over the element "
                 "still, that completes its click)"},
        {.name = "drag",
         .args = {named(x, "X1"),
                  named(y, "Y1"),
                  named(x, "X2"),
                  named(y, "Y2"),
                  {"S", K::Number, 0, kMaxDragSeconds, true}},
         .run = &Console::CmdDrag,
         .help = "a one-finger drag over S seconds (default 0.3)"},
        {.name = "pinch",
         .args = {{"D", K::Number, -kMaxCoordinate, kMaxCoordinate}},
         .run = &Console::CmdPinch,
         .help = "a pinch with delta D"},
        {.name = "type",
         .args = {{"PATH"}},
         .text = "TEXT",
         .run = &Console::CmdType,
         .help = "set the text of the input field PATH"},
        {.name = "focus",
         .args = {{"on|off", K::OnOff}},
         .run = &Console::CmdFocus,
         .help = "the application gains / loses focus"},
        {.name = "back", .run = &Console::CmdBack, .help = "the Android back key"},
        {.name = "clock",
         .args = {{"+Nm|+Ns|+Nh|+Nd|YYYY-MM-DDTHH:MM:SS"}},
         .run = &Console::CmdClock,
         .help = "move the device clock"},
        {.name = "sdk",
         .text = "JSON",
         .textRequired = true,
         .run = &Console::CmdSdk,
         .help = "deliver a message from the publisher SDK"},
        {.name = "reward",
         .run = &Console::CmdReward,
         .help = "the simulated SDK grants the pending rewarded video"},
        {.name = "state", .run = &Console::CmdState, .help = "print the state snapshot"},
        {.name = "get",
         .args = {{"PATH"}},
         .run = &Console::CmdGet,
         .help = "print {path, active, text, interactable, fill} of an element"},
        {.name = "texts",
         .run = &Console::CmdTexts,
         .help = "print {texts: [{path, text}]}: every text drawn on the screen now, in drawing "
                 "order"},
        {.name = "calls",
         .run = &Console::CmdCalls,
         .help = "print and clear the publisher-SDK calls made"},
        {.name = "events",
         .run = &Console::CmdEvents,
         .help = "print and clear the analytics events sent"},
        {.name = "echo",
         .text = "TEXT",
         .run = &Console::CmdEcho,
         .help = "print TEXT, each {FIELD} replaced by that field of state"},
        {.name = "expect",
         .ownGrammar = true,
         .run = &Console::CmdExpect,
         .help = "expect QUERY FIELD OP VALUE: QUERY is state or get PATH, FIELD a dotted path, "
                 "OP one of == != < <= > >= contains, VALUE a JSON literal"},
        {.name = "repeat",
         .ownGrammar = true,
         .run = &Console::CmdRepeat,
         .help = "repeat N COMMAND[; COMMAND...]: run the commands N times (N up to 100000)"},
        {.name = "shot",
         .args = {{"FILE"}},
         .run = &Console::CmdShot,
         .help = "window and browser only: write the current frame as PNG"},
        {.name = "quit", .run = &Console::CmdQuit, .help = "quit (the game saves)"},
        {.name = "restart",
         .run = &Console::CmdRestart,
         .help = "quit and start again on the same data folder"},
        {.name = "help", .run = &Console::CmdHelp, .help = "print the commands and what they do"},
    };
    return table;
}

// ---------------------------------------------------------------- driving

Console::Console(Host& host, std::ostream& out) : host_(host), out_(out) {}

// Starts a line and runs it up to its first suspension or its end. Every rejected line also ends
// the run, so a script stops at its first mistake.
void Console::Begin(const std::string& line, int lineNumber) {
    if (ended_) return;
    if (busy()) {
        Fail("line " + std::to_string(lineNumber) + ": line " + std::to_string(current_.line) +
             " is still running");
        // Only the run is marked as over here. The earlier line keeps its task and resume_, so
        // Frame can still carry it to its end.
        ended_ = true;
        return;
    }
    ParseResult p = ParseCommandLine(line, lineNumber);
    if (!p.command) {
        Fail("line " + std::to_string(lineNumber) + ": " + p.error);
        ended_ = true;
        return;
    }
    // A line with nothing to run parses to a command without a name. Returning before the running
    // check lets such lines pass even when the game is stopped.
    if (p.command->name.empty()) return;
    if (!host_.running()) {
        Fail("the game is not running");
        ended_ = true;
        return;
    }
    // The command must be stored before its coroutine is created: the handlers take it by
    // reference and read it again after suspending, when p is long gone.
    current_ = std::move(*p.command);
    task_ = RunCommand(current_);
    // The first resume enters the line's outermost task. Later ones go to whichever nested
    // coroutine last awaited NextFrame.
    resume_ = task_.handle();
    Resume();
}

// The game frame comes first, so the resumed command sees what that frame changed.
void Console::Frame() {
    if (!busy()) return;
    host_.Frame(Host::kHeadlessFrame);
    Resume();
}

// Continues the line until it waits for another frame or finishes, and in the second case collects
// its result.
void Console::Resume() {
    // The handle is cleared before the call, so a handle found afterwards was set by a new
    // NextFrame. Without the exchange a finished line would look busy for ever and its dead
    // coroutine would be resumed again.
    std::exchange(resume_, {}).resume();
    if (resume_) return;  // waiting for the next frame
    bool ok = false;
    try {
        ok = task_.result();
    } catch (const std::exception& e) {
        // Fail returns false, so an exception ends the run just like a command that reports its
        // own error.
        ok = Fail(std::string("line ") + std::to_string(current_.line) + ": " + e.what());
    }
    // Dropped only after result() has been read, and before the next line replaces current_, which
    // the task refers to.
    task_ = {};
    if (!ok) ended_ = true;
}

// Lines are counted from 1, blank ones included, so the numbers in errors match the script. ended_
// is tested before getline, so nothing is read from the stream after the end of the run.
int Console::Run(std::istream& in, const std::function<void()>& frame) {
    std::string line;
    for (int n = 1; !ended_ && std::getline(in, line); ++n) {
        Begin(line, n);
        while (busy()) frame ? frame() : Frame();
    }
    return status_;
}

// Blocks until the line is done. A line refused by Begin is not busy, so the loop is skipped and
// the result is false.
bool Console::RunLine(const std::string& line, int lineNumber) {
    Begin(line, lineNumber);
    while (busy()) Frame();
    return !ended_;
}

// The order matters: the engine is asked only while the host runs. A requested quit also stops the
// waiting loops, which lets RunCommand close the game instead of a long wait going on.
bool Console::CanFrame() {
    return host_.running() && !host_.engine().quitRequested();
}

// Prints the error and returns false, so a handler can report and finish in one statement. It does
// not set ended_ itself; that follows when the false result reaches Resume, or is done by Begin.
bool Console::Fail(const std::string& message) {
    Print(Json{{"error", message}});
    status_ = 1;
    return false;
}

// Indent -1 keeps the object on one line, and the replace handler turns invalid UTF-8 into
// replacement characters where the default would throw. The flush lets a program reading the
// output see each answer at once.
void Console::Print(const Json& j) {
    out_ << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
}

// ---------------------------------------------------------------- shared steps

ConsoleTask Console::RunCommand(const Command& c) {
    const CommandDef* def = FindCommand(c.name);
    if (!def) co_return Fail(c.name + ": not available in this build");
    if (!co_await (this->*def->run)(c)) co_return false;
    // The game asked to quit (its own quit, or the window was closed): the run ends here.
    if (host_.running() && host_.engine().quitRequested()) {
        // Reached only after a command that succeeded, so a quit by the game leaves status_ at 0.
        quit_ = true;
        host_.Stop();
        co_return false;
    }
    co_return true;
}

// Being cut short by a stop or a quit is not a failure: it still returns true, and RunCommand then
// decides whether the run is over. With n = 0 no frame runs.
ConsoleTask Console::Frames(long n) {
    for (long i = 0; i < n && CanFrame(); ++i) co_await NextFrame();
    co_return true;
}

// The loop is capped at 600 frames, 10 s of game time at 1/60 s each, so input that never drains
// cannot hang a script. Reaching the cap is not reported as an error.
ConsoleTask Console::DeliverInput() {
    // Run frames until the queued input has been applied, then one more so that handlers that
    // react to the last event (a tap on finger up) have run.
    for (int guard = 0; guard < 600 && host_.running() && host_.engine().input().HasPending();
         ++guard) {
        if (!CanFrame()) break;
        co_await NextFrame();
    }
    co_return co_await Frames(1);
}

// Queues both phases at once and leaves it to DeliverInput to run frames until the queue is empty.
// The point is in engine coordinates, with y growing upwards, unlike the arguments of the tap
// command.
ConsoleTask Console::Tap(eng::Vec2 screen) {
    eng::Input& in = host_.engine().input();
    in.QueuePointer(0, eng::PointerPhase::Down, screen);
    in.QueuePointer(0, eng::PointerPhase::Up, screen);
    co_return co_await DeliverInput();
}

// Hooks are optional: without openPanels the list is an empty array. fillState runs last on the
// same object, so it can add fields to the common ones or replace them.
Json Console::State() {
    eng::Engine& e = host_.engine();
    Json s = Json::object();
    s["scene"] = e.activeScene().name();
    s["panels"] = host_.hooks().openPanels ? Json(host_.hooks().openPanels()) : Json::array();
    s["timeScale"] = e.time().timeScale();
    s["frame"] = e.time().frameCount();
    if (host_.hooks().fillState) host_.hooks().fillState(e, s);
    return s;
}

// Splits at the first slash: "Shop/Row/Buy" looks for "Shop", then finds "Row/Buy" below it. An
// open panel wins over a root object of the same name. The error text is written only when null is
// returned.
eng::Transform* Console::Resolve(const std::string& path, std::string& error) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    eng::Transform* base = nullptr;
    if (host_.hooks().findPanel) base = host_.hooks().findPanel(first);
    if (!base) {
        if (eng::GameObject* g = host_.engine().FindRootObject(first)) base = g->transform();
    }
    if (!base) {
        error = "path '" + path + "': no open panel or root object named '" + first + "'";
        return nullptr;
    }
    eng::Transform* t = rest.empty() ? base : base->Find(rest);
    if (!t) error = "path '" + path + "' does not resolve";
    return t;
}

// All five keys are present for every element found; one that does not apply stays null, so a
// script can tell "no such property" from an empty or zero value.
std::optional<Json> Console::Get(const std::string& path, std::string& error) {
    eng::Transform* t = Resolve(path, error);
    if (!t) return std::nullopt;
    eng::GameObject* go = t->gameObject();
    Json j = {{"path", path},
              {"active", go->activeInHierarchy()},
              {"text", nullptr},
              {"interactable", nullptr},
              {"fill", nullptr}};
    // The input field is tried first, so an object carrying both components reports the field's
    // text.
    if (auto* field = go->GetComponent<eng::InputField>()) {
        j["text"] = field->text();
    } else if (auto* text = go->GetComponent<eng::Text>()) {
        j["text"] = text->text();
    }
    if (auto* sel = go->GetComponent<eng::Selectable>()) j["interactable"] = sel->interactable();
    if (auto* img = go->GetComponent<eng::Image>()) j["fill"] = img->fillAmount();
    return j;
}

// Gives the pixel a finger would touch, or false with a reason; out is written only on success.
bool Console::ScreenPointOf(eng::Transform* t, eng::Vec2& out, std::string& error) {
    eng::GameObject* go = t->gameObject();
    std::string quoted(1, '\'');  // appended piecewise: GCC 12 misreports `"'" + string`
    quoted += t->GetPath();
    quoted += '\'';
    if (!go->activeInHierarchy()) {
        error = quoted + " is not active";
        return false;
    }
    eng::Canvas* canvas = eng::Canvas::Of(go);
    auto* rect = eng::RectTransform::From(t);
    // Elements of a screen canvas have a screen position of their own. World-space canvases and
    // plain 3D objects have to be projected through the main camera below.
    if (rect && canvas && canvas->rootCanvas() &&
        canvas->rootCanvas()->renderMode() != eng::RenderMode::WorldSpace) {
        out = eng::RectTransformUtility::ScreenCenterOf(rect);
        return true;
    }
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        error = quoted + " is in the 3D scene and there is no main camera";
        return false;
    }
    eng::Vec3 world = rect ? rect->worldCenter() : t->position();
    eng::Vec3 sp = cam->WorldToScreenPoint(world);
    // z is the distance in front of the camera. At or behind it the projected x and y do not mark
    // a visible spot, so a tap there would hit something unrelated.
    if (sp.z <= 0) {
        error = quoted + " is behind the camera";
        return false;
    }
    out = {sp.x, sp.y};
    return true;
}

// On a screen 720 pixels high, console point (100, 20) becomes (100, 700).
eng::Vec2 Console::FromConsole(double x, double y) {
    // Console coordinates have their origin at the top-left corner, like a screenshot.
    return {float(x), float(host_.engine().screenHeight() - y)};
}

namespace {

// The path "get" and "click" take for `t`: from the nearest open panel above it (by class name),
// else from its root object.
std::string ConsolePathOf(eng::Transform* t,
                          const std::unordered_map<const eng::Transform*, std::string>& panels) {
    // Collects the objects from the element upwards, so the names are appended in reverse. For
    // Label in Row in the panel Shop it holds Label, Row and the result is "Shop/Row/Label".
    std::vector<const eng::Transform*> below;
    std::string path;
    for (const eng::Transform* a = t; a; a = a->parent()) {
        if (auto it = panels.find(a); it != panels.end()) {
            path = it->second;
            break;
        }
        // No panel was met on the way up, so the path starts at the root object's name, which
        // Resolve tries after the panels.
        if (!a->parent()) {
            path = a->gameObject()->name();
            break;
        }
        below.push_back(a);
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        path += "/" + (*it)->gameObject()->name();
    return path;
}

// The comparisons are strict, so touching edges do not overlap: a box starting at x = 100 is
// outside a rectangle that ends at 100.
bool Overlaps(const eng::Rect& r, float x0, float y0, float x1, float y1) {
    return x0 < r.xMax() && x1 > r.x && y0 < r.yMax() && y1 > r.y;
}

}  // namespace

// Works in three steps: order the canvases, map open panels to their class names, then filter the
// texts in each canvas's draw list.
Json Console::Texts() {
    eng::Engine& e = host_.engine();
    std::vector<eng::EventSystem::CanvasDrawList> lists;
    e.eventSystem().CollectDrawLists(lists);

    // The canvases in the order the screen shows them, as the renderer draws them: each screen
    // camera in turn (by depth) with the world-space canvases of its layers and the camera-space
    // canvases it draws, then the overlay canvases above everything.
    std::vector<size_t> order;
    std::vector<bool> placed(lists.size(), false), onCamera(lists.size(), false);
    for (const eng::Camera* cam : eng::Camera::allCameras()) {
        // A camera that renders into a texture does not draw to the screen directly.
        if (!cam->targetTexture().empty()) continue;
        // World-space canvases are matched by layer, so several cameras may draw one; a
        // camera-space canvas belongs to the one camera its root canvas names.
        const auto drawnBy = [&](size_t i) {
            eng::Canvas* c = lists[i].canvas;
            if (lists[i].worldSpace) return cam->DrawsLayer(c->gameObject()->layer());
            eng::Canvas* root = c->rootCanvas();
            return root->renderMode() == eng::RenderMode::ScreenSpaceCamera &&
                   root->worldCamera() == cam->gameObject();
        };
        // Two passes for each camera, world-space canvases first, because the camera-space ones
        // are drawn over them.
        for (int worldPass = 1; worldPass >= 0; --worldPass)
            for (size_t i = 0; i < lists.size(); ++i) {
                if (!lists[i].canvas || lists[i].worldSpace != bool(worldPass) || !drawnBy(i))
                    continue;
                onCamera[i] = true;
                // A canvas seen by several cameras is listed once, at the place the first of them
                // gives it.
                if (!placed[i]) order.push_back(i);
                placed[i] = true;
            }
    }
    // Takes the screen canvases that no camera above claimed. World-space canvases that no screen
    // camera draws are left out altogether.
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].canvas && !lists[i].worldSpace && !onCamera[i]) order.push_back(i);

    // Keyed by transform so that ConsolePathOf can test each ancestor with one lookup. It stays
    // empty if either hook is missing, and paths then start at root objects.
    std::unordered_map<const eng::Transform*, std::string> panels;
    if (host_.hooks().openPanels && host_.hooks().findPanel)
        for (const std::string& cls : host_.hooks().openPanels())
            if (eng::Transform* t = host_.hooks().findPanel(cls)) panels.emplace(t, cls);

    const float w = float(e.screenWidth()), h = float(e.screenHeight());
    Json texts = Json::array();
    for (size_t i : order) {
        for (const auto& item : lists[i].items) {
            auto* text = dynamic_cast<const eng::Text*>(item.graphic);
            if (!text || !text->isActiveAndEnabled() || text->Runs().empty()) continue;
            const eng::GameObject* go = text->gameObject();
            // A text that serves as a mask with its own graphic hidden shapes its children but is
            // not drawn itself.
            if (const auto* mask = go->GetComponent<eng::Mask>();
                mask && mask->enabled() && !mask->showMaskGraphic())
                continue;
            const float alpha = eng::CanvasGroup::Of(go).alpha;
            // The group, colour and tint alphas multiply, so three faint values can hide a text
            // together: 0.1 each gives 0.001, which is skipped.
            if (alpha * text->color().a * text->tint().a <= 0.002f) continue;
            // On the screen: inside it and inside the masks above it.
            if (!lists[i].worldSpace) {
                eng::Vec3 c[4];
                text->rectTransform()->GetWorldCorners(c);
                // Rotation or negative scale can put the corners in any order, so the bounding box
                // is taken over all four.
                const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
                const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
                const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
                const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
                if (!Overlaps({0, 0, w, h}, x0, y0, x1, y1)) continue;
                if (item.clipped && !Overlaps(item.clipRect, x0, y0, x1, y1)) continue;
            }
            texts.push_back(
                {{"path", ConsolePathOf(text->transform(), panels)}, {"text", text->text()}});
        }
    }
    return Json{{"texts", std::move(texts)}};
}

// ---------------------------------------------------------------- the commands

namespace {
// The index must exist, so handlers with an optional last argument check args.size() before
// calling this.
double Num(const Command& c, size_t i) {
    return std::strtod(c.args[i].c_str(), nullptr);
}
}  // namespace

ConsoleTask Console::CmdFrames(const Command& c) {
    co_return co_await Frames(long(Num(c, 0)));
}

ConsoleTask Console::CmdWait(const Command& c) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is one, and 0.005 s is none.
    co_return co_await Frames(long(std::llround(Num(c, 0) / Host::kHeadlessFrame)));
}

// Tests before running each frame, so a panel that is already open costs no time.
ConsoleTask Console::CmdWaitPanel(const Command& c) {
    const std::string& cls = c.args[0];
    const double seconds = c.args.size() > 1 ? Num(c, 1) : 10.0;
    // Asks the host again on each call, since the game may have stopped during the frame just run.
    const auto open = [&] {
        if (!host_.running() || !host_.hooks().openPanels) return false;
        for (auto& p : host_.hooks().openPanels())
            if (p == cls) return true;
        return false;
    };
    // Rounded up, so the wait is not shorter than asked: 0.02 s is 1.2 frames and allows 2. With S
    // = 0 the panel is checked once and no frame runs.
    const long limit = long(std::ceil(seconds / Host::kHeadlessFrame));
    for (long i = 0; i <= limit; ++i) {
        if (open()) co_return true;
        if (i == limit || !CanFrame()) break;
        co_await NextFrame();
    }
    if (open()) co_return true;
    co_return Fail("wait_panel " + cls + ": not open after " +
                   (c.args.size() > 1 ? c.args[1] : std::string("10")) + " s");
}

ConsoleTask Console::CmdTap(const Command& c) {
    co_return co_await Tap(FromConsole(Num(c, 0), Num(c, 1)));
}

ConsoleTask Console::CmdClick(const Command& c) {
    std::string err;
    eng::Transform* t = Resolve(c.args[0], err);
    eng::Vec2 p;
    // Short-circuiting keeps a null element away from ScreenPointOf, and err comes from whichever
    // step failed. No input is queued on failure.
    if (!t || !ScreenPointOf(t, p, err)) co_return Fail("click: " + err);
    co_return co_await Tap(p);
}

ConsoleTask Console::CmdPress(const Command& c) {
    if (held_) co_return Fail("press: finger 0 is already down (release it first)");
    std::string err;
    eng::Transform* t = Resolve(c.args[0], err);
    eng::Vec2 p;
    if (!t || !ScreenPointOf(t, p, err)) co_return Fail("press: " + err);
    // Set only once the element is resolved, so a failed press does not leave the finger marked as
    // down.
    held_ = true;
    heldAt_ = p;
    host_.engine().input().QueuePointer(0, eng::PointerPhase::Down, p);
    co_return co_await DeliverInput();
}

ConsoleTask Console::CmdRelease(const Command&) {
    if (!held_) co_return Fail("release: finger 0 is not held down (press holds it)");
    held_ = false;
    // Uses the remembered point, not the element's present position. If the element has moved
    // meanwhile, the finger still lifts where it went down.
    host_.engine().input().QueuePointer(0, eng::PointerPhase::Up, heldAt_);
    co_return co_await DeliverInput();
}

ConsoleTask Console::CmdDrag(const Command& c) {
    const eng::Vec2 a = FromConsole(Num(c, 0), Num(c, 1)), b = FromConsole(Num(c, 2), Num(c, 3));
    const double seconds = c.args.size() > 4 ? Num(c, 4) : 0.3;
    // The default 0.3 s makes 18 steps. At least one step is kept, so a drag of 0 s still moves to
    // its end point and the division below is never by zero.
    const long steps = std::max(1L, long(std::llround(seconds / Host::kHeadlessFrame)));
    host_.engine().input().QueuePointer(0, eng::PointerPhase::Down, a);
    co_await Frames(1);
    for (long i = 1; i <= steps && host_.running(); ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on b before the finger lifts. A
        // 180-pixel drag in 18 steps moves 10 pixels a frame.
        const float t = float(i) / float(steps);
        host_.engine().input().QueuePointer(0, eng::PointerPhase::Move, a + (b - a) * t);
        co_await Frames(1);
    }
    if (!host_.running()) co_return true;
    host_.engine().input().QueuePointer(0, eng::PointerPhase::Up, b);
    co_return co_await DeliverInput();
}

ConsoleTask Console::CmdPinch(const Command& c) {
    host_.engine().input().QueueWheel(float(Num(c, 0)));
    co_await DeliverInput();
    co_return co_await Frames(1);  // a frame without wheel movement ends the pinch
}

// Sets the text directly instead of queueing keys, then runs one frame so the game can react to
// it.
ConsoleTask Console::CmdType(const Command& c) {
    std::string err;
    eng::Transform* t = Resolve(c.args[0], err);
    if (!t) co_return Fail("type: " + err);
    auto* field = t->gameObject()->GetComponent<eng::InputField>();
    if (!field) co_return Fail("type: '" + c.args[0] + "' is not an input field");
    field->SetText(c.rest);
    co_return co_await Frames(1);
}

// Takes effect through a direct call and runs no frame; a script that needs the game to react must
// run some itself.
ConsoleTask Console::CmdFocus(const Command& c) {
    host_.engine().SetFocus(c.args[0] == "on");
    co_return true;
}

ConsoleTask Console::CmdBack(const Command&) {
    eng::Input& in = host_.engine().input();
    in.QueueKey(eng::Key::Escape, true);
    in.QueueKey(eng::Key::Escape, false);
    co_return co_await DeliverInput();
}

ConsoleTask Console::CmdClock(const Command& c) {
    eng::Clock& clock = host_.engine().clock();
    const std::string& a = c.args[0];
    const char* usage = "clock: expected +Nm, +Ns, +Nh, +Nd or YYYY-MM-DDTHH:MM:SS";
    // A leading sign means a relative shift; everything else is read as a local date and time.
    // Fail is evaluated only if SetLocal refuses the text.
    if (a[0] != '+' && a[0] != '-') co_return clock.SetLocal(a) || Fail(usage);
    const auto s = ParseClockShift(a);
    if (!s) co_return Fail(usage);
    // The clock stays within the dates "clock T" can set (years 1 to 9999).
    static const double first = *eng::Clock::ParseLocal("0001-01-01T00:00:00");
    static const double last = *eng::Clock::ParseLocal("9999-12-31T23:59:59");
    const double to = clock.NowUtcSeconds() + *s;
    // Written as a negated range test so that a NaN is refused as well. The check comes before
    // Shift, so a refused command leaves the clock as it was.
    if (!(to >= first && to <= last)) co_return Fail("clock: " + a + " leaves the years 1 to 9999");
    clock.Shift(*s);
    co_return true;
}

ConsoleTask Console::CmdSdk(const Command& c) {
    if (!host_.hooks().sdkMessage || !host_.hooks().sdkMessage(c.rest))
        co_return Fail("sdk: the game has no publisher-SDK bridge object");
    co_return co_await Frames(1);
}

ConsoleTask Console::CmdReward(const Command&) {
    // A missing hook and a hook that returns false give the same error. On success one frame runs,
    // so the next line can see the result.
    if (!host_.hooks().grantReward || !host_.hooks().grantReward())
        co_return Fail("reward: no rewarded video is pending");
    co_return co_await Frames(1);
}

ConsoleTask Console::CmdState(const Command&) {
    Print(State());
    co_return true;
}

ConsoleTask Console::CmdGet(const Command& c) {
    std::string err;
    auto j = Get(c.args[0], err);
    if (!j) co_return Fail(err);
    Print(*j);
    co_return true;
}

ConsoleTask Console::CmdTexts(const Command&) {
    Print(Texts());
    co_return true;
}

ConsoleTask Console::CmdCalls(const Command&) {
    Json calls = Json::array();
    // Only a recording bridge keeps a list of calls. With another kind of bridge the cast gives
    // null and an empty list is printed, not an error.
    if (auto* rec = dynamic_cast<eng::RecordingJavaBridge*>(&host_.engine().javaBridge()))
        for (const auto& call : rec->TakeCalls()) calls.push_back(eng::ToJson(call));
    Print(Json{{"calls", calls}});
    co_return true;
}

ConsoleTask Console::CmdEvents(const Command&) {
    Json ev = host_.hooks().takeEvents ? host_.hooks().takeEvents() : Json::array();
    Print(Json{{"events", ev}});
    co_return true;
}

ConsoleTask Console::CmdExpect(const Command& c) {
    Json subject;
    if (c.query == "state") {
        subject = State();
    } else {
        std::string err;
        auto j = Get(c.queryPath, err);
        if (!j) co_return Fail("expect: " + err);
        subject = std::move(*j);
    }
    // The result is used as a pointer into subject, which must therefore stay alive and unchanged
    // until the comparison is done. Null means the field does not exist; a field holding JSON null
    // goes on to the comparison.
    const Json* v = LookupField(subject, c.field);
    const std::string where = "expect failed (line " + std::to_string(c.line) + "): ";
    if (!v) co_return Fail(where + "field '" + c.field + "' is absent");
    if (!CompareJson(*v, c.op, c.value))
        co_return Fail(where + c.field + " is " + v->dump() + ", expected " + c.op + " " +
                       c.value.dump());
    co_return true;
}

ConsoleTask Console::CmdEcho(const Command& c) {
    std::string text, err;
    // The snapshot is built only when the text has a brace to fill. The result is written as plain
    // text, not as JSON.
    if (c.rest.find('{') == std::string::npos) {
        text = c.rest;
    } else if (!FillFields(c.rest, State(), text, err)) {
        co_return Fail("echo: " + err);
    }
    out_ << text << '\n';
    out_.flush();
    co_return true;
}

ConsoleTask Console::CmdRepeat(const Command& c) {
    // Each step goes through RunCommand, so a quit by the game is noticed after every step, and
    // the first false result leaves both loops.
    for (long i = 0; i < c.times; ++i)
        for (const Command& step : c.body)
            if (!co_await RunCommand(step)) co_return false;
    co_return true;
}

ConsoleTask Console::CmdShot(const Command& c) {
    // Used as it stands when no front end has set the screenshot function; otherwise that function
    // can replace it with its own reason.
    std::string err = "shot: only the window and browser front ends take screenshots";
    if (!screenshot || !screenshot(c.args[0], err)) co_return Fail(err);
    co_return true;
}

ConsoleTask Console::CmdQuit(const Command&) {
    quit_ = true;
    host_.Stop();
    // False ends the run, but as Fail was not called the status is unchanged, so a script that
    // quits normally exits with 0.
    co_return false;
}

// Returns true, so the script goes on with its next line against the restarted game.
ConsoleTask Console::CmdRestart(const Command&) {
    host_.Restart();
    co_return true;
}

// Built from the same table that dispatches the commands, so a new row there shows up here without
// further work.
ConsoleTask Console::CmdHelp(const Command&) {
    Json list = Json::array();
    for (const CommandDef& def : ConsoleCommands())
        list.push_back({{"usage", def.Usage()}, {"help", def.help}});
    Print(Json{{"commands", list}});
    co_return true;
}

}  // namespace app
