// The automation console: runs console commands (ConsoleScript.h) against a running game.
// Query commands print exactly one JSON object on a line of `out`; a failing command prints
// {"error": "..."} and ends the run with status 1. Commands that inject input (tap, click, drag,
// pinch, back, sdk, reward, type) also run the frames that deliver it, so their effect is visible
// to the next command.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/ConsoleScript.h"
#include "app/Host.h"
#include "engine/core/Math.h"

namespace app {

class Console {
  public:
    Console(Host& host, std::ostream& out);

    // Runs every line of `in` until the end, a failure or "quit". Returns the exit status.
    int Run(std::istream& in);
    // Runs one line. Returns false when the run must end (failure or quit); `status` is set.
    bool RunLine(const std::string& line, int lineNumber);
    int status() const { return status_; }
    bool quit() const { return quit_; }

    // The state snapshot and an element's view, as "state" and "get" print them.
    Json State();
    std::optional<Json> Get(const std::string& path, std::string& error);

    // Runs frames until `done` is true or `seconds` of game frames pass; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // The window front end takes screenshots; headless runs cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Frame pacing: the window front end waits for the wall clock and draws.
    std::function<void(double dt)> frame;

  private:
    bool Execute(const Command& c);
    bool Fail(const std::string& message);
    void Print(const Json& j);
    void Frames(long n);
    eng::Transform* Resolve(const std::string& path, std::string& error);
    bool ScreenPointOf(eng::Transform* t, eng::Vec2& out, std::string& error);
    void Tap(eng::Vec2 screen);
    void DeliverInput();
    eng::Vec2 FromConsole(double x, double y);

    Host& host_;
    std::ostream& out_;
    int status_ = 0;
    bool quit_ = false;
};

}  // namespace app
