// QVRTStatus: the compliance module's remote switch file (JSON, exact field names).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

struct QVRTStatus {
    int status = 0;       // 1: show the real-name verification form
    std::string appcode;  // the identity API's app code, AES-encrypted and Base64-encoded
    int status2 = 0;      // carried in the file; not acted on

    // Fields that are absent or null keep their defaults; other fields are ignored. Throws
    // std::runtime_error (naming the field) when the value is not an object or a field has
    // the wrong type (a status that is not a whole number in int's range, an app code that is
    // not a text).
    static QVRTStatus FromJson(const nlohmann::json& j);
};
