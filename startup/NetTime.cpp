/*
 * Asks a web server for the time and turns its answer into a local date and time. The one-shot
 * request and the repeating display build the same request and read the answer through
 * FromResponse, so both fall back to the device clock in the same cases. The display loop starts
 * only when a text is bound, and it waits for one answer before it sends the next request.
 */
#include "startup/NetTime.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "startup/QvrtTimeUtil.h"

ENG_REGISTER_COMPONENT(NetTime);

namespace {

eng::WebRequestOptions DateRequest() {
    eng::WebRequestOptions request;
    request.url = NetTime::Address();
    request.timeoutSeconds = NetTime::kTimeoutSeconds;
    request.maxResponseBytes = size_t(1) << 20;
    return request;
}

}  // namespace

std::string NetTime::Address() {
    return eng::Engine::Current().settings().GetString("compliance.date_url");
}

eng::LocalDateTime NetTime::FromResponse(const eng::WebResponse& response,
                                         const eng::LocalDateTime& deviceNow) {
    if (!response.ok()) return deviceNow;
    eng::LocalDateTime result;  // 0001-01-01 00:00:00 unless a header says otherwise
    // With several headers the last one wins, but a value that does not parse returns the device
    // time at once, even after a good one.
    for (const std::string& value : response.HeaderValues("Date")) {
        auto parsed = QvrtTimeUtil::ParseDate(value);
        if (!parsed) return deviceNow;
        result = *parsed;
    }
    return result;
}

std::shared_ptr<eng::WebRequest> NetTime::GetNetDateTime(
    std::function<void(const eng::LocalDateTime&)> onDone) {
    return eng::Engine::Current().web().Start(
        DateRequest(), [onDone = std::move(onDone)](const eng::WebRequest& r) {
            // The device time is read when the answer arrives, not when the request is sent, so
            // the fallback is not out of date by the length of the wait.
            if (onDone) onDone(FromResponse(r.result(), eng::Engine::Current().clock().NowLocal()));
        });
}

void NetTime::Deserialize(eng::FieldReader& f) {
    f.ReadRef("textTime", textTime);
}

void NetTime::Start() {
    if (!textTime) {
        eng::Log::Error("NetTime: ", gameObject()->name(), ": textTime is not set");
        return;
    }
    StartCoroutine(IRefresh());
}

eng::Routine NetTime::IRefresh() {
    co_await eng::WaitForSeconds(0.5);
    eng::Engine& e = eng::Engine::Current();
    while (true) {
        std::shared_ptr<eng::WebRequest> req = e.web().Start(DateRequest());
        co_await eng::WaitUntil([req] { return req->isDone(); });
        eng::LocalDateTime t = FromResponse(req->result(), e.clock().NowLocal());
        // Checked again after the wait, because the text can be gone by the time the answer is
        // there.
        if (textTime) textTime->SetText(eng::Clock::FormatLocal(t));
        co_await eng::WaitForSeconds(0.5);
    }
}
