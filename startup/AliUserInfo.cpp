/*
 * Copies three optional texts out of a JSON object, stopping with an exception at the first value
 * of a wrong type.
 */
#include "startup/AliUserInfo.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

AliUserInfo AliUserInfo::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("AliUserInfo: expected a JSON object");
    AliUserInfo a;
    for (auto [key, field] : {std::pair{"code", &a.code}, std::pair{"message", &a.message},
                              std::pair{"reqNo", &a.reqNo}}) {
        auto it = j.find(key);
        // Absent and null are treated alike: {"code":"FP00000","reqNo":null} gives the code and
        // leaves the other two empty.
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string())
            throw std::runtime_error(std::string("AliUserInfo.") + key + ": expected a text");
        *field = it->get<std::string>();
    }
    return a;
}
