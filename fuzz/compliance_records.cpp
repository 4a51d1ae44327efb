// The compliance module's remote records on arbitrary JSON (the switch file, the holiday list,
// the identity API's answer) and its date texts (holiday dates, the web server's "Date"
// header): each is read or refused with std::runtime_error, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/net/Web.h"
#include "fuzz/FuzzSupport.h"
#include "startup/AliUserInfo.h"
#include "startup/NetTime.h"
#include "startup/QVRTFestival.h"
#include "startup/QVRTStatus.h"
#include "startup/QvrtTimeUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    const std::string text = fuzz::AsText(data, size);
    (void)QvrtTimeUtil::ParseDate(text);
    eng::WebResponse answer;
    answer.status = 200;
    answer.headers.push_back({"Date", text});
    (void)NetTime::FromResponse(answer, eng::LocalDateTime{});

    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    try {
        (void)QVRTStatus::FromJson(j);
    } catch (const std::runtime_error&) {
    }
    try {
        if (auto festival = QVRTFestival::FromJson(j)) (void)festival->dates();
    } catch (const std::runtime_error&) {
    }
    try {
        (void)AliUserInfo::FromJson(j);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
