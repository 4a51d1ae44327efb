// AntiAddictionSystem: the compliance overlay. It runs beside the start-up flow on a persistent
// object (it survives scene changes) and blocks play by covering the screen; it never holds the
// start-up flow up.
//
// Real-name verification: when the remote status file says so (status 1) it shows the form
// (`mask`) for the player's name and identity number, checks the number locally
// (IDCardValidation) and sends both to the identity API; a positive answer ("FP00000") is
// remembered in the preferences, so the form is shown once. Play-time limits: from the birth date
// it computes the age; a player under 18 may play only on Fridays, Saturdays, Sundays and
// holidays (the remote holiday list compared with the date server's "Date" header), from 20:00
// to 20:59 by the device clock. Outside that window the alert blocks the game and its OK quits.
//
// Every failure ends in the alert (`alertmask`) with a fixed text; `retry` tells what its OK
// button does next: 0 hide the alert, 1 fetch the status file again, 2 read the server date
// again (then the holiday list), 3 fetch the holiday list again, 4 quit.
//
// Elements, found below the object by these child paths when it is created (a missing one is
// logged once and the feature that needs it is skipped): "mask", "mask/inputFieldForName",
// "mask/inputFieldForCode", "mask/btnCommit", "alertmask", "alertmask/btnOk",
// "alertmask/alertText", "alertmask/notAdultAlertText1", "alertmask/notAdultAlertText2".
//
// Settings: "compliance.open_system_default" (default true), "compliance.status_url",
// "compliance.festival_url", "compliance.api_base", "compliance.date_url",
// "compliance.api_timeout_s" (10) and "compliance.fetch_timeout_s" (15), and the cipher of
// AES.h. Preferences: "QVRT_ANTIADDICTIONSYSTEM" (1 once verified) and
// "QVRT_ANTIADDICTIONSYSTEM_ID", which holds only the birth date ("yyyy-MM-dd") taken from the
// typed number, never the number itself: the age is all the game needs from it.
//
// No request blocks the main thread: the status file and the holiday list are fetched by routines
// that wait for the web request, the verification request (time-out "compliance.api_timeout_s")
// and the date request (3 s) are handled by their completions in the frame their answer arrives.
// Nothing here logs the name, the number, the app code or the Authorization header.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "startup/QVRTFestival.h"

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

class AntiAddictionSystem : public eng::Behaviour {
  public:
    // The overlay of this run; set when its object is created.
    static AntiAddictionSystem* Inst;

    static constexpr const char* kVerifiedKey = "QVRT_ANTIADDICTIONSYSTEM";
    static constexpr const char* kIdKey = "QVRT_ANTIADDICTIONSYSTEM_ID";
    static constexpr const char* kApiPath = "/v1/tools/person/idcard";
    static constexpr const char* kNetworkAlert = "网络连接失败，请检查网络～";

    eng::Ref<eng::InputField> inputFieldForName, inputFieldForCode;
    eng::Ref<eng::Button> btnCommit, btnOk;
    bool openSystemDefault = true;
    std::string sName, sCode;
    std::string appcode;
    std::string qvrt_host;
    eng::Ref<eng::GameObject> mask, alertmask;
    eng::Ref<eng::Text> alertText, notAdultAlertText1, notAdultAlertText2;
    std::string requestRes;
    long requestStatusCode = 0;
    int retry = 0;
    std::optional<eng::LocalDateTime> serverTime;
    std::optional<QVRTFestival> fes;
    std::vector<eng::LocalDateTime> fesDateTimes;
    std::function<void()> finishCallBack;

    // The action of btnCommit: checks the form and sends it.
    void CheckUserInfo();
    // Sends the verification request; its answer is evaluated (onServerResponse) in the frame it
    // arrives, a network failure shows the network alert and keeps the form.
    void SendToAli();
    // Evaluates requestStatusCode and requestRes.
    void onServerResponse();
    // Requests the date server; when the answer arrives (a later frame), reads its first "Date"
    // header into serverTime, then runs `callback`; runs `onFail` instead when the request fails,
    // the header is missing or is not a date, or `callback` throws.
    void ServerDateCheck(const std::function<void()>& callback,
                         const std::function<void()>& onFail);
    // True when a minor may play now; shows the block (retry 4) otherwise, and always false for
    // an adult.
    bool MinorsCheck();
    // Applies the age rules once the holiday list is in.
    void Launch();
    // The action of btnOk, by `retry`.
    void OnOk();

    // True while the form or the alert (a failure, or the notice for minors) is shown: then no
    // gesture reaches the game.
    bool Blocking() const;
    void ShowUI();
    void HideUI();
    void Alert(const std::string& txt);
    void notAdultAlert();

    // The birth date the age rules use ("yyyy-MM-dd"), if known.
    const std::optional<std::string>& birthDay() const { return birthDay_; }
    // The name of an HTTP status as the alert shows it ("NotFound", "InternalServerError"); its
    // number when it has none.
    static std::string StatusName(long status);
    // application/x-www-form-urlencoded form of a UTF-8 text.
    static std::string FormEncode(const std::string& text);

    void Deserialize(eng::FieldReader& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FetchStatus();
    void FetchFestivals();
    eng::Routine IGetStatus();
    eng::Routine IGetFestivals();
    eng::Routine IMinorsCheck();
    void ShowAlert(const std::string& txt);
    void DateCheckThenFestivals();
    void StopMinorsChecks();
    void LoadStoredBirthDay();
    int Age() const;

    std::optional<std::string> birthDay_;
    eng::RoutineHandle minorsChecks_;
    uint64_t commitListener_ = 0, okListener_ = 0;
};
