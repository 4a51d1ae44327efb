/*
 * Gathers settings from a file, the environment and single assignments into one flat JSON object,
 * where each later write to a key replaces the earlier one. The order of calls therefore sets the
 * precedence, and the file should be loaded before the environment, because variables are matched
 * against the keys already present. The getters convert on reading and never change the stored
 * value.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The mapping loses information: "ads.time_url" and "ads.time.url" both give
// MUNCHORA_ADS_TIME_URL. That is why ApplyEnvironment converts known keys forward and compares,
// instead of turning the variable name back into a key.
std::string EnvName(const std::string& key) {
    std::string out = "MUNCHORA_";
    for (char c : key) out += (c == '.' || c == '-') ? '_' : char(std::toupper((unsigned char)c));
    return out;
}

Json ParseValue(const std::string& text) {
    // With exceptions off, bad JSON comes back as a discarded value. So 42 becomes a number, true
    // a flag, and plain words stay text.
    Json v = Json::parse(text, nullptr, false);
    if (v.is_discarded()) return Json(text);
    return v;
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return true;  // no file: defaults only
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Settings file ", path.string(), " is not a JSON object; using defaults");
        return false;
    }
    for (auto& [k, v] : j.items()) values_[k] = v;
    return true;
}

void Settings::ApplyEnvironment(char** env) {
    if (!env) return;
    for (char** e = env; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // 9 is the length of the prefix, here and in the substr below.
        if (!eq || std::strncmp(*e, "MUNCHORA_", 9) != 0) continue;
        std::string name(*e, size_t(eq - *e));
        // Find the key this variable names among the known ones; unknown ones become lower case
        // keys with dots.
        std::string value(eq + 1);
        bool matched = false;
        for (auto& [k, v] : values_.items()) {
            if (EnvName(k) == name) {
                // Writing to an existing key inserts nothing, so the iteration stays valid; the
                // loop ends right after in any case.
                values_[k] = ParseValue(value);
                matched = true;
                break;
            }
        }
        if (!matched) {
            std::string key;
            for (char c : name.substr(9))
                key += c == '_' ? '.' : char(std::tolower((unsigned char)c));
            values_[key] = ParseValue(value);
        }
    }
}

bool Settings::ApplyOverride(const std::string& assignment) {
    size_t eq = assignment.find('=');
    // Only the first '=' splits, so "a=b=c" sets "a" to "b=c". An empty key is refused.
    if (eq == std::string::npos || eq == 0) return false;
    values_[assignment.substr(0, eq)] = ParseValue(assignment.substr(eq + 1));
    return true;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return def;
    // Numbers, flags, lists and objects come back as their JSON text, so an override of 42 still
    // reads as "42".
    return it->dump();
}

bool Settings::GetBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        // The words are case-sensitive; a text such as "Yes" matches neither list and gives `def`.
        if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
        if (s == "false" || s == "0" || s == "no" || s == "off") return false;
    }
    return def;
}

int64_t Settings::GetInt(const std::string& key, int64_t def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return def;
    if (it->is_number_float()) {
        // A value beyond int64 (from "--set key=1e30") cannot be converted; it counts as absent.
        const double d = it->get<double>();
        // The limit lies just inside 2^63 (about 9.223e18), so the cast below is defined. Written
        // as a negated range so that NaN is refused as well.
        if (!(d > -9.2e18 && d < 9.2e18)) return def;
        return int64_t(d);
    }
    // An unsigned value above INT64_MAX would otherwise come out negative.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) return def;
    return it->get<int64_t>();
}

double Settings::GetDouble(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return def;
    return it->get<double>();
}

// "aes." counts only at the start of the key, the other words anywhere in it; all are matched in
// lower case only.
bool Settings::IsSecretKey(const std::string& key) {
    return key.rfind("aes.", 0) == 0 || key.find("secret") != std::string::npos ||
           key.find("appcode") != std::string::npos || key.find("password") != std::string::npos;
}

}  // namespace eng
