/*
 * Loads the texts of one language into a flat map and answers lookups from it. The first lookup
 * triggers the load, which takes a read started ahead if its language matches and otherwise reads
 * on the spot. Reading only gathers its messages and leaves the logging to the caller, so the same
 * function serves a thread and a direct call. Switching fills a separate map first, so a failed
 * switch leaves the current texts alone.
 */
#include "engine/scene/Localization.h"

#include <cctype>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectBinary.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

namespace eng {
namespace {

// Flattens nested objects into "a/b" terms; a value that is not a text is reported (into
// `errors`) and skipped.
void Flatten(const nlohmann::json& node, const std::string& prefix, const std::string& display,
             std::map<std::string, std::string>& out, std::vector<std::string>& errors) {
    for (auto& [key, value] : node.items()) {
        std::string term = prefix.empty() ? key : prefix + "/" + key;
        if (value.is_string()) {
            // A flat key "a/b" and a key "b" nested in "a" give the same term; the one walked
            // later wins.
            out[term] = value.get<std::string>();
        } else if (value.is_object()) {
            Flatten(value, term, display, out, errors);
        } else {
            errors.push_back(display + ": " + term + ": expected a text");
        }
    }
}

// Reads the table of `language`: no engine access, so that it can run on a thread.
template <class Table>
Table ReadTable(const std::filesystem::path& contentDir, const std::filesystem::path& objectsDir,
                const std::string& language) {
    Table t;
    std::filesystem::path file = contentDir / "localization" / (language + ".json");
    std::string display = scenefile::DisplayPath(contentDir, file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        t.errors.push_back("Localization: no table for language '" + language + "' (" + display +
                           ")");
        return t;
    }
    std::string error;
    // A binary that is absent, stale or damaged gives nullopt here, and the JSON is then read and
    // supplies any error message.
    std::optional<nlohmann::json> doc =
        objectbinary::ReadUpToDate(objectbinary::BinaryFileFor(objectsDir, contentDir, file), file);
    if (!doc) doc = scenefile::ReadJson(file, display, error);
    if (!doc) {
        t.errors.push_back(error);
        return t;
    }
    if (!doc->is_object()) {
        t.errors.push_back(display + ": expected an object of term -> text");
        return t;
    }
    Flatten(*doc, "", display, t.texts, t.errors);
    // Values that were not texts have left errors by now, but the table still counts as read with
    // its other terms.
    t.ok = true;
    return t;
}

}  // namespace

bool Localization::IsLanguageCode(const std::string& code) {
    // A primary tag of 2-3 letters, then any number of "-" + 2..8 letters or digits.
    size_t i = 0;
    while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i]))) ++i;
    if (i < 2 || i > 3) return false;
    while (i < code.size()) {
        if (code[i] != '-') return false;
        size_t start = ++i;
        while (i < code.size() && std::isalnum(static_cast<unsigned char>(code[i]))) ++i;
        // For "zh-CN" the part runs from 3 to 5, length 2, and passes; "en-" leaves a part of
        // length 0 and fails.
        if (i - start < 2 || i - start > 8) return false;
    }
    return true;
}

std::optional<std::string> Localization::SettingLanguage() const {
    std::string wanted = engine_->settings().GetString("language", kDefaultLanguage);
    if (!IsLanguageCode(wanted)) return std::nullopt;
    return wanted;
}

void Localization::ReadAhead() {
    if (loaded_ || ahead_.valid()) return;
    // Uses the same fallback as EnsureLoaded, so that the first load asks for the language read
    // here.
    aheadLanguage_ = SettingLanguage().value_or(kDefaultLanguage);
    ahead_ = std::async(engine_->platform().launch(), ReadTable<Table>, engine_->contentDir(),
                        engine_->resources().objectsDir(), aheadLanguage_);
}

bool Localization::Load(const std::string& language, std::map<std::string, std::string>& out) {
    Table t;
    if (ahead_.valid() && language == aheadLanguage_) {
        // Waits for the read if it is still running and empties the future, so the result is taken
        // once. A read for another language stays in place.
        t = ahead_.get();
    } else {
        t = ReadTable<Table>(engine_->contentDir(), engine_->resources().objectsDir(), language);
    }
    for (const std::string& line : t.errors) Log::Error(line);
    if (!t.ok) return false;
    out = std::move(t.texts);
    return true;
}

void Localization::EnsureLoaded() {
    if (loaded_) return;
    // Set before the load, so that a failed load is not tried again on every lookup.
    loaded_ = true;
    std::optional<std::string> setting = SettingLanguage();
    if (!setting) {
        Log::Error("Localization: the language setting '",
                   engine_->settings().GetString("language", kDefaultLanguage),
                   "' is not a language code; using ", kDefaultLanguage);
    }
    std::string wanted = setting.value_or(kDefaultLanguage);
    language_ = wanted;
    if (Load(wanted, texts_)) return;
    if (wanted != kDefaultLanguage) {
        language_ = kDefaultLanguage;
        if (Load(kDefaultLanguage, texts_)) return;
    }
    texts_.clear();  // every term shows as itself
}

std::string Localization::Get(const std::string& term) {
    EnsureLoaded();
    auto it = texts_.find(term);
    if (it != texts_.end()) return it->second;
    if (reported_.insert(term).second)
        Log::Error("Localization: no text for term '", term, "' in ", language_);
    return term;
}

bool Localization::Has(const std::string& term) {
    EnsureLoaded();
    return texts_.count(term) != 0;
}

bool Localization::HasTables() {
    if (hasTables_ < 0) {
        std::error_code ec;
        // Stores 1 or 0 over the initial -1; an error while looking counts as no folder.
        hasTables_ = std::filesystem::is_directory(engine_->contentDir() / "localization", ec);
    }
    return hasTables_ == 1;
}

const std::string& Localization::language() {
    EnsureLoaded();
    return language_;
}

bool Localization::SetLanguage(const std::string& language) {
    // Without this, the first lookup after a switch would load the setting's language over the
    // chosen one.
    EnsureLoaded();
    if (!IsLanguageCode(language)) {
        Log::Error("Localization: '", language, "' is not a language code");
        return false;
    }
    std::map<std::string, std::string> table;
    if (!Load(language, table)) return false;
    texts_ = std::move(table);
    language_ = language;
    // A term missing from the old table may be missing from the new one too, and is then logged
    // again for that language.
    reported_.clear();
    return true;
}

}  // namespace eng
