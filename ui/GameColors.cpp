/*
 * Resolves colour roles from a JSON table and turns every failure into a logged error and a
 * visible substitute, so callers need no error handling. Both public functions let Entry find the
 * role and Parse read the strings. GameColor expects one string, while GameColorList expects an
 * array and accepts it whole or not at all.
 */
#include "ui/GameColors.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {

constexpr const char* kAsset = "Config/Colors";
constexpr eng::Color kMissing{1, 0, 1, 1};

// The value of `role` in the colour table, or null (logged) when the table or the role is missing.
const nlohmann::json* Entry(const std::string& role, std::string& where) {
    // `where` is filled before any check because the callers use it in their own error messages
    // too.
    eng::Resources& resources = eng::Engine::Current().resources();
    where = resources.DisplayPath(resources.contentDir() / "config" / "Colors.json");
    std::shared_ptr<const nlohmann::json> table = resources.LoadData(kAsset);
    if (!table || !table->is_object()) {
        eng::Log::Error(where, ": no colour table; \"", role, "\" is drawn in magenta");
        return nullptr;
    }
    auto it = table->find(role);
    if (it == table->end()) {
        eng::Log::Error(where, ": no colour \"", role, "\"; it is drawn in magenta");
        return nullptr;
    }
    // Points into the table, so it is good only while the resources hold that table; the callers
    // read it at once and do not keep it.
    return &*it;
}

bool Parse(const nlohmann::json& value, eng::Color& out) {
    // The type is tested first because get<std::string> throws on a value that is not a string.
    return value.is_string() && eng::Color::Parse(value.get<std::string>(), out);
}

}  // namespace

eng::Color GameColor(const std::string& role) {
    std::string where;
    const nlohmann::json* value = Entry(role, where);
    if (!value) return kMissing;
    eng::Color c;
    if (Parse(*value, c)) return c;
    eng::Log::Error(where, ": \"", role, "\": ", value->dump(),
                    " is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return kMissing;
}

std::vector<eng::Color> GameColorList(const std::string& role) {
    std::string where;
    const nlohmann::json* value = Entry(role, where);
    if (!value) return {kMissing};
    std::vector<eng::Color> out;
    if (value->is_array())
        for (const nlohmann::json& e : *value)
            if (eng::Color c; Parse(e, c)) out.push_back(c);
    // One bad entry rejects the list: 3 entries with 2 parsed differ in size. An empty array needs
    // its own test, since 0 equals 0.
    if (!value->is_array() || value->empty() || out.size() != value->size()) {
        eng::Log::Error(where, ": \"", role, "\": ", value->dump(),
                        " is not a list of colours \"#RRGGBB\" or \"#RRGGBBAA\"");
        return {kMissing};
    }
    return out;
}
