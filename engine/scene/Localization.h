// Localization: the texts of the game by term key ("Item/Apple", "buff_x2", "load_Loading").
// Owned by the Engine (Engine::localization()).
//
// Tables are content/localization/<language>.json: an object of term -> text; nested objects
// name their terms with '/' ({"Item": {"Apple": "..."}} holds "Item/Apple"). The language comes
// from the setting "language" ("zh-CN" by default, or "en"); a language without a table falls
// back to "zh-CN". The table is read on first use.
//
// Get(term) returns the term itself when the table has no text for it, and logs that once per
// term (so a missing text shows on screen as its key and in the log as one line).
#pragma once

#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Engine;

class Localization {
  public:
    static constexpr const char* kDefaultLanguage = "zh-CN";

    explicit Localization(Engine& engine) : engine_(&engine) {}

    // The text of `term`, or `term` itself when there is none.
    std::string Get(const std::string& term);
    bool Has(const std::string& term);
    // True when the content has a localization folder (looked for once). Texts read from files
    // ask this first, so content without tables shows its texts as written, silently.
    bool HasTables();
    // The language whose table is in use.
    const std::string& language();
    // Switches to another language's table. False (logged) when `language` is not a language
    // code ("en", "zh-CN") or has no table; the current table stays.
    bool SetLanguage(const std::string& language);

    // True for a code of letters and digits such as "en", "zh-CN", "pt-BR". Codes come from
    // settings and the command line and name a file, so nothing else is accepted.
    static bool IsLanguageCode(const std::string& code);

    // Starts reading the table of the language setting on a thread (where the platform has
    // threads), for the first use to take: what it then has and logs is the same.
    void ReadAhead();

  private:
    // What reading one table gives: its texts, or failure, and the lines to log either way.
    struct Table {
        bool ok = false;
        std::map<std::string, std::string> texts;
        std::vector<std::string> errors;
    };
    void EnsureLoaded();
    // The language the setting names (nullopt when it is not a language code).
    std::optional<std::string> SettingLanguage() const;
    // Reads a table; false (logged) when it is missing or malformed.
    bool Load(const std::string& language, std::map<std::string, std::string>& out);

    Engine* engine_;
    bool loaded_ = false;
    int hasTables_ = -1;  // unknown
    std::string language_;
    std::map<std::string, std::string> texts_;
    std::set<std::string> reported_;
    std::string aheadLanguage_;
    std::future<Table> ahead_;  // ReadAhead's read of aheadLanguage_
};

}  // namespace eng
