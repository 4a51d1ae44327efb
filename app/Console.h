// The automation console: runs console commands (ConsoleScript.h) against a running game.
// Query commands print exactly one JSON object on a line of `out`; a failing command prints
// {"error": "..."} and ends the run with status 1. Commands that inject input (tap, click, drag,
// pinch, back, sdk, reward, type) also run the frames that deliver it, so their effect is visible
// to the next command.
//
// The console never owns a loop: it is state that a front end advances one frame at a time.
//
//     console.Begin(line, number);          // parses the line and runs it up to its first frame
//     while (console.busy()) {              // the line needs more frames (a wait, a tap, ...)
//         /* the front end's events */
//         console.Frame();                  // one frame of 1/60 s, then the line goes on
//         /* draw */
//     }
//     if (console.ended()) ...              // a failure (status 1) or a quit: run no more lines
//
// A front end that draws in its own callbacks (a browser's animation frames) calls Frame() once
// per callback while busy() and takes the line's output from `out` once busy() is false. Between
// lines the game does not run unless the front end runs it (Host::Frame). Run() and RunLine() are
// the same loop for a whole script or one line, for front ends that may block.
#pragma once

#include <coroutine>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/ConsoleScript.h"
#include "app/ConsoleTask.h"
#include "app/Host.h"
#include "engine/core/Math.h"

namespace app {

class Console {
  public:
    Console(Host& host, std::ostream& out);

    // Begins one script line (`lineNumber` names it in errors). A line that needs no frames (a
    // query, a blank line, a parse error) has finished on return. Ignored once the run ended;
    // a line begun while another is busy fails.
    void Begin(const std::string& line, int lineNumber);
    // Whether the line begun still needs frames.
    bool busy() const { return bool(resume_); }
    // Runs one frame (1/60 s of game time) of the busy line, then goes on with the line up to its
    // next frame or its end. Does nothing while not busy.
    void Frame();
    // Whether the run is over: a command failed (status 1) or the game quit.
    bool ended() const { return ended_; }
    int status() const { return status_; }
    bool quit() const { return quit_; }

    // Runs every line of `in` until its end or the end of the run, each frame through `frame`
    // when given (which must call Frame(): the window pumps its events around it and draws), else
    // through Frame(). Returns the exit status.
    int Run(std::istream& in, const std::function<void()>& frame = {});
    // Runs one line to its end. False when the run is over.
    bool RunLine(const std::string& line, int lineNumber);

    // The state snapshot, an element's view and the drawn texts, as "state", "get" and "texts"
    // print them.
    Json State();
    std::optional<Json> Get(const std::string& path, std::string& error);
    // {"texts": [{"path", "text"}]}: every text drawn on the screen now (active, in a shown
    // canvas, on the screen and inside its masks, not fully transparent), in drawing order, with
    // the paths "get" and "click" take. Needs no renderer: it reads the UI tree.
    Json Texts();

    // The window and browser front ends take screenshots; headless runs cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;

  private:
    friend const std::vector<CommandDef>& ConsoleCommands();

    // Where a command suspends until the next frame has run.
    struct NextFrameAwaiter {
        Console& console;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { console.resume_ = h; }
        void await_resume() const noexcept {}
    };
    NextFrameAwaiter NextFrame() { return {*this}; }
    bool CanFrame();
    void Resume();
    bool Fail(const std::string& message);
    void Print(const Json& j);

    // Steps shared by the commands.
    ConsoleTask RunCommand(const Command& c);
    ConsoleTask Frames(long n);
    ConsoleTask DeliverInput();
    ConsoleTask Tap(eng::Vec2 screen);
    eng::Transform* Resolve(const std::string& path, std::string& error);
    bool ScreenPointOf(eng::Transform* t, eng::Vec2& out, std::string& error);
    eng::Vec2 FromConsole(double x, double y);

    // The commands (the table in Console.cpp names them).
    ConsoleTask CmdFrames(const Command& c);
    ConsoleTask CmdWait(const Command& c);
    ConsoleTask CmdWaitPanel(const Command& c);
    ConsoleTask CmdTap(const Command& c);
    ConsoleTask CmdClick(const Command& c);
    ConsoleTask CmdPress(const Command& c);
    ConsoleTask CmdRelease(const Command& c);
    ConsoleTask CmdDrag(const Command& c);
    ConsoleTask CmdPinch(const Command& c);
    ConsoleTask CmdType(const Command& c);
    ConsoleTask CmdFocus(const Command& c);
    ConsoleTask CmdBack(const Command& c);
    ConsoleTask CmdClock(const Command& c);
    ConsoleTask CmdSdk(const Command& c);
    ConsoleTask CmdReward(const Command& c);
    ConsoleTask CmdState(const Command& c);
    ConsoleTask CmdGet(const Command& c);
    ConsoleTask CmdTexts(const Command& c);
    ConsoleTask CmdCalls(const Command& c);
    ConsoleTask CmdEvents(const Command& c);
    ConsoleTask CmdExpect(const Command& c);
    ConsoleTask CmdEcho(const Command& c);
    ConsoleTask CmdRepeat(const Command& c);
    ConsoleTask CmdShot(const Command& c);
    ConsoleTask CmdQuit(const Command& c);
    ConsoleTask CmdRestart(const Command& c);
    ConsoleTask CmdHelp(const Command& c);

    Host& host_;
    std::ostream& out_;
    int status_ = 0;
    bool quit_ = false;
    bool ended_ = false;
    // Finger 0 held down by press, and where, until release lifts it.
    bool held_ = false;
    eng::Vec2 heldAt_;
    Command current_;                 // the line being run (its task refers to it)
    ConsoleTask task_;                // the line's task while it runs
    std::coroutine_handle<> resume_;  // where it goes on after the next frame
};

}  // namespace app
