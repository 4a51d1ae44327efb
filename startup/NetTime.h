// NetTime: the current date and time read from the "Date" header of a web server's response (the
// setting "compliance.date_url"), so that it does not depend on the device clock, shown in the
// text `textTime` of its object.
//
// Display: half a second after the object starts, and then half a second after each answer, the
// time is requested again and shown as "yyyy-MM-dd HH:mm:ss" for as long as the object exists.
// The display's request runs on the web layer's worker threads (3 s time-out), so a slow or
// absent server never stalls a frame; GetNetDateTime() asks once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"

namespace eng {
class Text;
struct WebResponse;
class WebRequest;
}  // namespace eng

class NetTime : public eng::Behaviour {
  public:
    static constexpr double kTimeoutSeconds = 3.0;

    eng::Ref<eng::Text> textTime;

    // Requests the date server (3 s time-out); `onDone` gets FromResponse of its answer in the
    // frame it arrives (it is not called when the returned request is aborted first).
    static std::shared_ptr<eng::WebRequest> GetNetDateTime(
        std::function<void(const eng::LocalDateTime&)> onDone);
    // The date an answer gives: the last "Date" header, as local date and time; the smallest date
    // (0001-01-01 00:00:00) when there is none; `deviceNow` when the request failed (no network,
    // time-out, an HTTP error) or a "Date" value is not a date.
    static eng::LocalDateTime FromResponse(const eng::WebResponse& response,
                                           const eng::LocalDateTime& deviceNow);
    static std::string Address();

    void Deserialize(eng::FieldReader& f) override;
    void Start() override;

  private:
    eng::Routine IRefresh();
};
