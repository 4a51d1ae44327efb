// The automation console's parser on arbitrary script text: every line parses into a command or
// an error text, and the helpers (field lookup, comparison, clock shifts, echo's fields) take
// whatever a parsed line carries, the commands of a repeat included.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ConsoleScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nlohmann::json kState = nlohmann::json::parse(R"({
        "scene": "S1", "panels": ["MainPanel"], "timeScale": 1,
        "player": {"Money": 12.5, "KeyNum": 3, "WorldDatas": [{"ItemIndex": 4}],
                   "Hat": {"SkinStates": [true, false], "CurrentSkinIndex": -1}},
        "buffs": [{"name": "Double", "remaining": 3.5, "paused": false}], "tutorial": null})");
    std::istringstream in(fuzz::AsText(data, size));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        (void)app::StripComment(line);
        (void)app::ParseClockShift(line);
        app::ParseResult r = app::ParseCommandLine(line, number);
        fuzz::Require(r.command.has_value() != !r.error.empty(),
                      "a line gives a command or an error", line);
        if (!r.command) continue;
        std::vector<const app::Command*> commands = {&*r.command};
        for (const app::Command& step : r.command->body) commands.push_back(&step);
        for (const app::Command* c : commands) {
            fuzz::Require(app::IsKnownCommand(c->name) || c->name.empty(),
                          "a parsed command is in the table", line);
            for (const std::string& a : c->args) (void)app::ParseClockShift(a);
            if (c->name == "expect") {
                if (const nlohmann::json* actual = app::LookupField(kState, c->field))
                    (void)app::CompareJson(*actual, c->op, c->value);
                (void)app::CompareJson(c->value, c->op, c->value);
            }
            if (c->name == "echo") {
                std::string text, error;
                (void)app::FillFields(c->rest, kState, text, error);
            }
        }
    }
    return 0;
}
