// AliUserInfo: the identity-verification API's answer (JSON, exact field names).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

struct AliUserInfo {
    static constexpr const char* kSuccessCode = "FP00000";

    std::string code;     // kSuccessCode when name and number belong together
    std::string message;  // the API's message, shown on refusal
    std::string reqNo;    // the API's request number (logged only)

    // Fields that are absent or null stay empty; others are ignored. Throws std::runtime_error
    // when the value is not an object or one of the three is not a text.
    static AliUserInfo FromJson(const nlohmann::json& j);
};
