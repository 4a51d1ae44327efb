// Deployment settings: content/settings.json (flat keys such as "ads.time_url"), overridden by
// environment variables MUNCHORA_<KEY> (upper case, dots as underscores) and then by
// command-line "--set key=value". Values are kept as JSON; getters convert and fall back to the
// given default when a value is absent or of another type.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

class Settings {
  public:
    // Reads the file; returns false (and logs) when it exists but is not a JSON object.
    bool LoadFile(const std::filesystem::path& path);
    // Applies the MUNCHORA_* variables of `env` (a null-terminated "NAME=value" list). A variable
    // names a known key when it matches its upper-case form; others become lower-case keys with
    // dots for underscores.
    void ApplyEnvironment(char** env);
    // "key=value"; the value is parsed as JSON when it is valid JSON, else taken as a string.
    bool ApplyOverride(const std::string& assignment);
    void Set(const std::string& key, Json value) { values_[key] = std::move(value); }

    bool Has(const std::string& key) const { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool GetBool(const std::string& key, bool def = false) const;
    // A fraction is cut; a number outside int64 gives `def`.
    int64_t GetInt(const std::string& key, int64_t def = 0) const;
    double GetDouble(const std::string& key, double def = 0) const;
    const Json& values() const { return values_; }

    // Keys whose values must never be printed (logged values are redacted).
    static bool IsSecretKey(const std::string& key);

  private:
    Json values_ = Json::object();
};

}  // namespace eng
