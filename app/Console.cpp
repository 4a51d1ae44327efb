#include "app/Console.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {

Console::Console(Host& host, std::ostream& out) : host_(host), out_(out) {}

int Console::Run(std::istream& in) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!RunLine(line, n)) break;
    }
    return status_;
}

bool Console::RunLine(const std::string& line, int lineNumber) {
    ParseResult p = ParseCommandLine(line, lineNumber);
    if (!p.command) return Fail("line " + std::to_string(lineNumber) + ": " + p.error);
    if (p.command->name.empty()) return true;
    if (!host_.running()) return Fail("the game is not running");
    return Execute(*p.command);
}

bool Console::Fail(const std::string& message) {
    Print(Json{{"error", message}});
    status_ = 1;
    return false;
}

void Console::Print(const Json& j) {
    out_ << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
}

void Console::Frames(long n) {
    for (long i = 0; i < n && host_.running() && !host_.engine().quitRequested(); ++i) {
        if (frame) {
            frame(Host::kHeadlessFrame);
        } else {
            host_.Frame(Host::kHeadlessFrame);
        }
    }
}

bool Console::RunUntil(const std::function<bool()>& done, double seconds) {
    long limit = long(std::ceil(seconds / Host::kHeadlessFrame));
    for (long i = 0; i <= limit; ++i) {
        if (done()) return true;
        if (i == limit || !host_.running() || host_.engine().quitRequested()) break;
        Frames(1);
    }
    return done();
}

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

std::optional<Json> Console::Get(const std::string& path, std::string& error) {
    eng::Transform* t = Resolve(path, error);
    if (!t) return std::nullopt;
    eng::GameObject* go = t->gameObject();
    Json j = {{"path", path},
              {"active", go->activeInHierarchy()},
              {"text", nullptr},
              {"interactable", nullptr},
              {"fill", nullptr}};
    if (auto* field = go->GetComponent<eng::InputField>()) {
        j["text"] = field->text();
    } else if (auto* text = go->GetComponent<eng::Text>()) {
        j["text"] = text->text();
    }
    if (auto* sel = go->GetComponent<eng::Selectable>()) j["interactable"] = sel->interactable();
    if (auto* img = go->GetComponent<eng::Image>()) j["fill"] = img->fillAmount();
    return j;
}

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
    if (sp.z <= 0) {
        error = quoted + " is behind the camera";
        return false;
    }
    out = {sp.x, sp.y};
    return true;
}

void Console::DeliverInput() {
    // Run frames until the queued input has been applied, then one more so that handlers that
    // react to the last event (a tap on finger up) have run.
    eng::Input& in = host_.engine().input();
    for (int guard = 0; guard < 600 && host_.running() && in.HasPending(); ++guard) Frames(1);
    Frames(1);
}

void Console::Tap(eng::Vec2 screen) {
    eng::Input& in = host_.engine().input();
    in.QueuePointer(0, eng::PointerPhase::Down, screen);
    in.QueuePointer(0, eng::PointerPhase::Up, screen);
    DeliverInput();
}

eng::Vec2 Console::FromConsole(double x, double y) {
    // Console coordinates have their origin at the top-left corner, like a screenshot.
    return {float(x), float(host_.engine().screenHeight() - y)};
}

bool Console::Execute(const Command& c) {
    eng::Engine& e = host_.engine();
    const auto num = [&](size_t i) { return std::strtod(c.args[i].c_str(), nullptr); };
    const std::string& n = c.name;

    if (n == "frames") {
        Frames(long(num(0)));
    } else if (n == "wait") {
        Frames(long(std::llround(num(0) / Host::kHeadlessFrame)));
    } else if (n == "wait_panel") {
        double limit = c.args.size() > 1 ? num(1) : 10.0;
        std::string cls = c.args[0];
        auto open = [&] {
            if (!host_.hooks().openPanels) return false;
            for (auto& p : host_.hooks().openPanels())
                if (p == cls) return true;
            return false;
        };
        if (!RunUntil(open, limit))
            return Fail("wait_panel " + cls + ": not open after " + c.args[1 % c.args.size()] +
                        " s");
    } else if (n == "focus") {
        e.SetFocus(c.args[0] == "on");
    } else if (n == "clock") {
        const std::string& a = c.args[0];
        if (a[0] == '+' || a[0] == '-') {
            auto s = ParseClockShift(a);
            if (!s) return Fail("clock: expected +Nm, +Ns, +Nh, +Nd or YYYY-MM-DDTHH:MM:SS");
            // The clock stays within the dates "clock T" can set (years 1 to 9999).
            static const double first = *eng::Clock::ParseLocal("0001-01-01T00:00:00");
            static const double last = *eng::Clock::ParseLocal("9999-12-31T23:59:59");
            const double to = e.clock().NowUtcSeconds() + *s;
            if (!(to >= first && to <= last))
                return Fail("clock: " + a + " leaves the years 1 to 9999");
            e.clock().Shift(*s);
        } else if (!e.clock().SetLocal(a)) {
            return Fail("clock: expected +Nm, +Ns, +Nh, +Nd or YYYY-MM-DDTHH:MM:SS");
        }
    } else if (n == "state") {
        Print(State());
    } else if (n == "get") {
        std::string err;
        auto j = Get(c.args[0], err);
        if (!j) return Fail(err);
        Print(*j);
    } else if (n == "tap") {
        Tap(FromConsole(num(0), num(1)));
    } else if (n == "click") {
        std::string err;
        eng::Transform* t = Resolve(c.args[0], err);
        eng::Vec2 p;
        if (!t || !ScreenPointOf(t, p, err)) return Fail("click: " + err);
        Tap(p);
    } else if (n == "drag") {
        eng::Vec2 a = FromConsole(num(0), num(1)), b = FromConsole(num(2), num(3));
        double seconds = c.args.size() > 4 ? num(4) : 0.3;
        long steps = std::max(1L, long(std::llround(seconds / Host::kHeadlessFrame)));
        eng::Input& in = e.input();
        in.QueuePointer(0, eng::PointerPhase::Down, a);
        Frames(1);
        for (long i = 1; i <= steps && host_.running(); ++i) {
            float t = float(i) / float(steps);
            host_.engine().input().QueuePointer(0, eng::PointerPhase::Move, a + (b - a) * t);
            Frames(1);
        }
        if (!host_.running()) return true;
        host_.engine().input().QueuePointer(0, eng::PointerPhase::Up, b);
        DeliverInput();
    } else if (n == "pinch") {
        e.input().QueueWheel(float(num(0)));
        DeliverInput();
        Frames(1);  // a frame without wheel movement ends the pinch
    } else if (n == "back") {
        e.input().QueueKey(eng::Key::Escape, true);
        e.input().QueueKey(eng::Key::Escape, false);
        DeliverInput();
    } else if (n == "type") {
        std::string err;
        eng::Transform* t = Resolve(c.args[0], err);
        if (!t) return Fail("type: " + err);
        auto* field = t->gameObject()->GetComponent<eng::InputField>();
        if (!field) return Fail("type: '" + c.args[0] + "' is not an input field");
        field->SetText(c.rest);
        Frames(1);
    } else if (n == "sdk") {
        if (!host_.hooks().sdkMessage || !host_.hooks().sdkMessage(c.rest))
            return Fail("sdk: the game has no publisher-SDK bridge object");
        Frames(1);
    } else if (n == "reward") {
        if (!host_.hooks().grantReward || !host_.hooks().grantReward())
            return Fail("reward: no rewarded video is pending");
        Frames(1);
    } else if (n == "calls") {
        Json calls = Json::array();
        if (auto* rec = dynamic_cast<eng::RecordingJavaBridge*>(&e.javaBridge()))
            for (const auto& call : rec->TakeCalls()) calls.push_back(eng::ToJson(call));
        Print(Json{{"calls", calls}});
    } else if (n == "events") {
        Json ev = host_.hooks().takeEvents ? host_.hooks().takeEvents() : Json::array();
        Print(Json{{"events", ev}});
    } else if (n == "expect") {
        Json subject;
        if (c.query == "state") {
            subject = State();
        } else {
            std::string err;
            auto j = Get(c.queryPath, err);
            if (!j) return Fail("expect: " + err);
            subject = *j;
        }
        const Json* v = LookupField(subject, c.field);
        if (!v)
            return Fail("expect failed (line " + std::to_string(c.line) + "): field '" + c.field +
                        "' is absent");
        if (!CompareJson(*v, c.op, c.value))
            return Fail("expect failed (line " + std::to_string(c.line) + "): " + c.field + " is " +
                        v->dump() + ", expected " + c.op + " " + c.value.dump());
    } else if (n == "echo") {
        std::string text, err;
        if (c.rest.find('{') == std::string::npos) {
            text = c.rest;
        } else if (!FillFields(c.rest, State(), text, err)) {
            return Fail("echo: " + err);
        }
        out_ << text << '\n';
        out_.flush();
    } else if (n == "shot") {
        std::string err = "shot: only the window front end takes screenshots";
        if (!screenshot || !screenshot(c.args[0], err)) return Fail(err);
    } else if (n == "quit") {
        quit_ = true;
        host_.Stop();
        return false;
    } else if (n == "restart") {
        host_.Restart();
    } else {
        return Fail(n + ": not available in this build");
    }
    if (host_.running() && host_.engine().quitRequested()) {
        quit_ = true;
        host_.Stop();
        return false;
    }
    return true;
}

}  // namespace app
