/*
 * Getters answer from the in-memory map alone; setters and deletion change the map first, then
 * return the store's result.
 */
#include "engine/storage/Prefs.h"

#include <limits>

namespace eng {

Prefs::Prefs(SaveStore& store) : store_(store), values_(store.ReadAllPrefs()) {}

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int64_t* v = std::get_if<int64_t>(&it->second);
    // Stored integers are 64-bit, so the range is checked before narrowing: 3000000000 gives
    // `def`, not a wrapped value.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return def;
    return int(*v);
}

bool Prefs::SetInt(const std::string& key, int value) {
    values_[key] = int64_t(value);
    return store_.WritePref(key, int64_t(value));
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    // Replaces an integer under the same key too, after which GetInt gives its default.
    values_[key] = value;
    return store_.WritePref(key, value);
}

bool Prefs::DeleteKey(const std::string& key) {
    // Gone from memory even if the store's delete fails; a row left there is loaded again at the
    // next construction.
    values_.erase(key);
    return store_.DeletePref(key);
}

}  // namespace eng
