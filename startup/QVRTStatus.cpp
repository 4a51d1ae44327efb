/*
 * Turns the switch file's JSON into a QVRTStatus, starting from the struct's defaults and
 * overwriting only fields that are present. A failed check throws, so the caller never receives a
 * half-filled record.
 */
#include "startup/QVRTStatus.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

void ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    bool inRange = false;
    // Unsigned values are tested first because nlohmann's is_number_integer() is true for them
    // too: 18446744073709551615 would read as int64 -1 and pass. Booleans and 1.0 match neither
    // branch and throw.
    if (it->is_number_unsigned()) {
        inRange = it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    } else if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        inRange = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (!inRange)
        throw std::runtime_error(std::string("QVRTStatus.") + key + ": expected a whole number");
    out = int(it->get<int64_t>());
}

}  // namespace

QVRTStatus QVRTStatus::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("QVRTStatus: expected a JSON object");
    QVRTStatus s;
    ReadInt(j, "status", s.status);
    ReadInt(j, "status2", s.status2);
    if (auto it = j.find("appcode"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::runtime_error("QVRTStatus.appcode: expected a text");
        s.appcode = it->get<std::string>();
    }
    return s;
}
