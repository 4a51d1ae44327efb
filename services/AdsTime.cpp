/*
 * Turns the timing file's text into a record by starting from the defaults and overwriting each
 * field whose key is present. Parse hands every field to the ReadField overload for its C++ type,
 * and a mismatch yields an error instead of a record. Unknown keys are ignored.
 */
#include "services/AdsTime.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Each reader leaves `out` unchanged when the key is absent; false when it has the wrong type.
bool ReadField(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadField(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The library holds 20.0 as a float, so only numbers written without fraction or exponent
    // pass.
    if (!it->is_number_integer()) return false;
    auto v = it->get<int64_t>();
    // 3000000000, for example, is refused here, since the cast below would change its value.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}

bool ReadField(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Whole numbers count too, so 5 reads as 5.0f.
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

bool ReadField(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<AdsTime> AdsTime::Parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AdsTime t;
    const char* bad = nullptr;
    auto read = [&](const char* key, auto& field) {
        // Once bad is set, later fields are skipped, so the error names the first wrong key in the
        // order below.
        if (!bad && !ReadField(j, key, field)) bad = key;
    };
    read("status", t.status);
    read("ivTime", t.ivTime);
    read("ivTag", t.ivTag);
    read("bannerTag", t.bannerTag);
    read("bannerTime", t.bannerTime);
    read("FullAdTag", t.FullAdTag);
    read("FullAdTime", t.FullAdTime);
    read("messageAdTag", t.messageAdTag);
    read("messageTime", t.messageTime);
    read("nativeBannerTag", t.nativeBannerTag);
    read("nativeBannerTime", t.nativeBannerTime);
    read("touchMiss", t.touchMiss);
    read("FeedAd", t.FeedAd);
    read("FeedAdTime", t.FeedAdTime);
    read("loadIconAd", t.loadIconAd);
    read("isMissTouch", t.isMissTouch);
    if (bad) {
        error = std::string("\"") + bad + "\" has the wrong type";
        return std::nullopt;
    }
    return t;
}
