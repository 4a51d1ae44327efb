#include "startup/AntiAddictionSystem.h"

#include <algorithm>
#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/input/Gestures.h"
#include "engine/net/Web.h"
#include "engine/platform/Application.h"
#include "engine/platform/Crypto.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "startup/AES.h"
#include "startup/AgeChecker.h"
#include "startup/AliUserInfo.h"
#include "startup/IDCardValidation.h"
#include "startup/QVRTStatus.h"
#include "startup/QvrtTimeUtil.h"

ENG_REGISTER_COMPONENT(AntiAddictionSystem);

AntiAddictionSystem* AntiAddictionSystem::Inst = nullptr;

namespace {

// Remote answers are a few hundred bytes; anything near this is not one of ours.
constexpr size_t kMaxAnswerBytes = size_t(1) << 20;
// The date request uses Send, which hands back the finished answer, so the caller waits for it;
// this is the time-out given to that wait.
constexpr double kDateTimeoutSeconds = 3.0;

const char* const kNameEmpty = "用户名不能为空～";
const char* const kCodeEmpty = "身份证号不能为空～";
const char* const kCodeInvalid = "身份证号格式错误～";
const char* const kRequestError = "请求错误～Code:";
const char* const kAnswerEmpty = "返回数据错误～";
const char* const kUnknownError = "未知错误～";

// Game objects are returned directly, while other types are looked up as components on the
// element. A missing element is logged and gives null, so each use of the stored references tests
// them first.
template <class T>
T* FindElement(eng::Transform* root, const std::string& path) {
    eng::Transform* t = root->Find(path);
    T* found = nullptr;
    if (t) {
        if constexpr (std::is_same_v<T, eng::GameObject>) {
            found = t->gameObject();
        } else {
            found = t->gameObject()->GetComponent<T>();
        }
    }
    if (!found)
        eng::Log::Error("AntiAddictionSystem: ", root->gameObject()->name(), ": element '", path,
                        "' is missing");
    return found;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void SetActive(const eng::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Header lines for the log, with the secrets left out.
std::string DescribeHeaders(const std::vector<eng::WebHeader>& headers) {
    std::string out;
    for (const auto& h : headers) {
        // Compares a lower-case copy, because header names ignore case; the log keeps the original
        // spelling.
        std::string name = h.name;
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        bool secret = name == "authorization" || name == "proxy-authorization";
        out += " " + h.name + ": " + (secret ? std::string("***") : h.value) + ";";
    }
    return out;
}

}  // namespace

// ------------------------------------------------------------------ set-up

void AntiAddictionSystem::Deserialize(eng::FieldReader& f) {
    f.Read("openSystemDefault", openSystemDefault);
}

void AntiAddictionSystem::Awake() {
    Inst = this;
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());

    eng::Transform* root = transform();
    mask = FindElement<eng::GameObject>(root, "mask");
    inputFieldForName = FindElement<eng::InputField>(root, "mask/inputFieldForName");
    inputFieldForCode = FindElement<eng::InputField>(root, "mask/inputFieldForCode");
    btnCommit = FindElement<eng::Button>(root, "mask/btnCommit");
    alertmask = FindElement<eng::GameObject>(root, "alertmask");
    btnOk = FindElement<eng::Button>(root, "alertmask/btnOk");
    alertText = FindElement<eng::Text>(root, "alertmask/alertText");
    notAdultAlertText1 = FindElement<eng::Text>(root, "alertmask/notAdultAlertText1");
    notAdultAlertText2 = FindElement<eng::Text>(root, "alertmask/notAdultAlertText2");
    // The overlay covers the interface; taps, swipes and pinches on the world are held back here.
    eng::Engine::Current().gestures().SetBlocker(this, [this] { return Blocking(); });

    const eng::Settings& s = eng::Engine::Current().settings();
    openSystemDefault = s.GetBool("compliance.open_system_default", openSystemDefault);
    qvrt_host = s.GetString("compliance.status_url", qvrt_host);
}

void AntiAddictionSystem::Start() {
    // Runs when an adult is let through, and switches this whole object off. The Ref guards
    // against the object having been destroyed by then.
    finishCallBack = [self = eng::Ref<eng::GameObject>(gameObject())] {
        if (self) self->SetActive(false);
    };
    // The listener handles are kept because both lambdas hold a plain this pointer; OnDestroy
    // removes them so that no click reaches a dead object.
    if (btnCommit) commitListener_ = btnCommit->onClick.AddListener([this] { CheckUserInfo(); });
    if (btnOk) okListener_ = btnOk->onClick.AddListener([this] { OnOk(); });
    retry = 0;
    HideUI();

    eng::Prefs& prefs = eng::Engine::Current().prefs();
    // The stored birth date is loaded before the checks start, since Launch works out the age from
    // it. With no verification on record and the system switched off, nothing more happens and
    // both panels stay hidden.
    if (prefs.GetInt(kVerifiedKey, 0) == 1) {
        LoadStoredBirthDay();
        DateCheckThenFestivals();
    } else if (openSystemDefault) {
        FetchStatus();
    }
}

void AntiAddictionSystem::OnDestroy() {
    if (btnCommit) btnCommit->onClick.RemoveListener(commitListener_);
    if (btnOk) btnOk->onClick.RemoveListener(okListener_);
    if (Inst == this) Inst = nullptr;
}

// Restores the birth date for a verified player. The stored form "yyyy-MM-dd" has 10 characters,
// so it can't be taken for a 15- or 18-character number. With nothing stored, birthDay_ is not
// set.
void AntiAddictionSystem::LoadStoredBirthDay() {
    eng::Prefs& prefs = eng::Engine::Current().prefs();
    std::string stored = prefs.GetString(kIdKey, "");
    if (stored.size() == 15 || stored.size() == 18) {
        // A whole identity number kept by an older build: keep only its birth date from now on.
        birthDay_ = AgeChecker::GetBirthDay(stored);
        prefs.SetString(kIdKey, birthDay_.value_or(""));
    } else if (!stored.empty()) {
        birthDay_ = stored;
    }
}

// Worked out on each call, so a birthday that passes during play counts at the next check. An
// unknown birth date gives 0 and so falls under the minors' rules.
int AntiAddictionSystem::Age() const {
    return AgeChecker::CalculateAge(birthDay_);
}

// ------------------------------------------------------------------ UI

bool AntiAddictionSystem::Blocking() const {
    auto shown = [](const eng::GameObject* go) { return go && go->activeInHierarchy(); };
    return shown(mask.get()) || shown(alertmask.get());
}

void AntiAddictionSystem::ShowUI() {
    // Also hides an alert that is already up, so a caller that wants both must show the form
    // first.
    SetActive(mask, true);
    SetActive(alertmask, false);
}

void AntiAddictionSystem::HideUI() {
    SetActive(mask, false);
    SetActive(alertmask, false);
}

// The alert panel has two faces, one free text or the two fixed texts for minors. This and
// notAdultAlert switch between them, and neither opens the panel itself.
void AntiAddictionSystem::Alert(const std::string& txt) {
    SetActive(notAdultAlertText1, false);
    SetActive(notAdultAlertText2, false);
    SetActive(alertText, true);
    if (alertText) alertText->SetText(txt);
}

void AntiAddictionSystem::notAdultAlert() {
    SetActive(notAdultAlertText1, true);
    SetActive(notAdultAlertText2, true);
    SetActive(alertText, false);
}

// Leaves retry alone. A caller that wants OK to repeat a step sets it separately.
void AntiAddictionSystem::ShowAlert(const std::string& txt) {
    SetActive(alertmask, true);
    Alert(txt);
}

// Cases 1 to 3 repeat the status, date and holiday steps, and 4 ends the game. The value is
// cleared before a step is repeated because a step that fails again sets it anew; clearing it
// afterwards would lose that.
void AntiAddictionSystem::OnOk() {
    // The alert is hidden before the step is repeated, so that a step failing again at once
    // shows its own alert.
    switch (retry) {
        case 1:
            retry = 0;
            SetActive(alertmask, false);
            if (openSystemDefault) FetchStatus();
            break;
        case 2:
            retry = 0;
            SetActive(alertmask, false);
            DateCheckThenFestivals();
            break;
        case 3:
            retry = 0;
            SetActive(alertmask, false);
            FetchFestivals();
            break;
        // The alert stays up here, so a blocked minor can't get back to the game by pressing OK.
        case 4:
            eng::Engine::Current().application().Quit();
            break;
        // Covers 0, the plain notice: OK only closes it and the form or game beneath carries on.
        default:
            SetActive(alertmask, false);
            break;
    }
}

// ------------------------------------------------------------------ status file

void AntiAddictionSystem::FetchStatus() {
    StartCoroutine(IGetStatus());
}

// Downloads the status file, decrypts the app code for the verification request and shows the form
// if the status is 1. With any other status the form stays hidden. A failed download, an
// unreadable file and an empty code all lead to the network alert with retry 1.
eng::Routine AntiAddictionSystem::IGetStatus() {
    eng::Engine& e = eng::Engine::Current();
    eng::WebRequestOptions request;
    request.url = qvrt_host;
    request.timeoutSeconds = e.settings().GetDouble("compliance.fetch_timeout_s", 15);
    request.maxResponseBytes = kMaxAnswerBytes;
    std::shared_ptr<eng::WebRequest> req = e.web().Start(request);
    // The lambda holds its own share of the request, and the coroutine keeps another, so the
    // result read below outlives the wait.
    co_await eng::WaitUntil([req] { return req->isDone(); });

    const eng::WebResponse& r = req->result();
    if (!r.ok()) {
        eng::Log::Error("Error While Sending: ", r.errorText);
        ShowAlert(kNetworkAlert);
        retry = 1;
        co_return;
    }
    try {
        QVRTStatus status = QVRTStatus::FromJson(nlohmann::json::parse(r.body));
        // Throws for an empty or undecryptable code, and the handler below turns that into the
        // network alert.
        appcode = AES::DecryptString(status.appcode);
        // Registered as a log secret as soon as it is known and before it is used in a request; an
        // empty text is skipped.
        if (!appcode.empty()) eng::Log::AddSecret(appcode);
        // Comes before the empty-code alert because ShowUI hides the alert panel; in the other
        // order the alert would vanish.
        if (status.status == 1) ShowUI();
        if (appcode.empty()) {
            eng::Log::Error("appcode 错误！");
            ShowAlert(kNetworkAlert);
            retry = 1;
        }
    } catch (const std::exception& ex) {
        eng::Log::Error("发生异常!", ex.what());
        ShowAlert(kNetworkAlert);
        retry = 1;
    }
}

// ------------------------------------------------------------------ verification

void AntiAddictionSystem::CheckUserInfo() {
    // Tests from cheap to costly: empty name, empty number, number format, and only then the
    // network. The first failure shows its alert and ends the attempt.
    sName = inputFieldForName ? inputFieldForName->text() : "";
    sCode = inputFieldForCode ? inputFieldForCode->text() : "";
    if (sName.empty()) {
        ShowAlert(kNameEmpty);
    } else if (sCode.empty()) {
        ShowAlert(kCodeEmpty);
    } else if (!IDCardValidation::CheckIDCard(sCode)) {
        ShowAlert(kCodeInvalid);
    } else {
        birthDay_ = AgeChecker::GetBirthDay(sCode);
        // Keeps the birth date and not the number. It is written before the answer is known, but
        // Start reads it only when the verified mark is set, and that mark is written on success
        // alone.
        eng::Engine::Current().prefs().SetString(kIdKey, birthDay_.value_or(""));
        SendToAli();
    }
}

// Encodes byte by byte, so UTF-8 text becomes one group for each byte: "张" is E5 BC A0 and gives
// "%E5%BC%A0". A space gives "+", and "&" gives "%26".
std::string AntiAddictionSystem::FormEncode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Three output characters for each byte is the worst case, so the text never has to grow.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '*' || c == '-' || c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: for E5 they are 14, 'E', and the low four are 5, '5'.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void AntiAddictionSystem::SendToAli() {
    eng::Engine& e = eng::Engine::Current();
    std::string base = e.settings().GetString("compliance.api_base");
    while (!base.empty() && base.back() == '/') base.pop_back();

    eng::WebRequestOptions request;
    request.method = "POST";
    request.url = base + kApiPath;
    request.headers = {{"Authorization", "APPCODE " + appcode},
                       {"X-Ca-Nonce", eng::Crypto::RandomUuid()},
                       {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}};
    // Both values are percent-encoded, so that nothing typed can add or change a field.
    request.body = "idCardNo=" + FormEncode(sCode) + "&name=" + FormEncode(sName);
    request.timeoutSeconds = e.settings().GetDouble("compliance.api_timeout_s", 10);
    request.maxResponseBytes = kMaxAnswerBytes;

    // The answer is handled when it arrives (a later frame): the main thread never waits on the
    // network. Until then the form stays as it is.
    eng::Ref<AntiAddictionSystem> self(this);
    std::vector<eng::WebHeader> sentHeaders = request.headers;
    std::string what = request.method + " " + request.url;
    e.web().Start(std::move(request), [self, sentHeaders = std::move(sentHeaders),
                                       what = std::move(what)](const eng::WebRequest& req) {
        AntiAddictionSystem* s = self.get();
        if (!s) return;
        const eng::WebResponse& r = req.result();
        if (r.error == eng::WebError::Connection) {
            // No answer at all (no network, time-out, certificate refused): the form stays open.
            eng::Log::Error("Error While Sending: ", r.errorText);
            s->retry = 0;
            s->ShowAlert(kNetworkAlert);
            return;
        }
        eng::Log::Debug("SendToAli: ", what, " -> ", r.status,
                        "; request headers:", DescribeHeaders(sentHeaders),
                        " response headers:", DescribeHeaders(r.headers));
        s->requestRes = r.body;
        s->requestStatusCode = r.status;
        s->onServerResponse();
    });
}

// Judges the answer in order: status, empty body, then the code inside. Success alone writes the
// verified mark and moves on to the date check; the other outcomes leave the form up with an alert
// over it.
void AntiAddictionSystem::onServerResponse() {
    eng::Log::Debug("onServerResponse");
    try {
        if (requestStatusCode != 200) {
            ShowAlert(kRequestError + StatusName(requestStatusCode));
        } else if (requestRes.empty()) {
            ShowAlert(kAnswerEmpty);
        } else {
            // Both the JSON parse and FromJson may throw on a malformed body, and the handler
            // below shows the unknown-error text.
            AliUserInfo info = AliUserInfo::FromJson(nlohmann::json::parse(requestRes));
            eng::Log::Debug("reqNo: ", info.reqNo);
            if (info.code == AliUserInfo::kSuccessCode) {
                eng::Engine::Current().prefs().SetInt(kVerifiedKey, 1);
                HideUI();
                DateCheckThenFestivals();
            } else {
                retry = 0;
                ShowAlert(info.message + " Code:" + info.code);
            }
        }
    } catch (const std::exception& ex) {
        eng::Log::Error("onServerResponse: ", ex.what());
        retry = 0;
        ShowAlert(kUnknownError);
    }
}

// Gives the text after "Code:" in the alert: 404 becomes "NotFound", and a number outside the
// table, such as 418, is shown as "418".
std::string AntiAddictionSystem::StatusName(long status) {
    static const std::map<long, const char*> kNames = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {102, "Processing"},
        {103, "EarlyHints"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {207, "MultiStatus"},
        {208, "AlreadyReported"},
        {226, "IMUsed"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {306, "Unused"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {421, "MisdirectedRequest"},
        {422, "UnprocessableEntity"},
        {423, "Locked"},
        {424, "FailedDependency"},
        {426, "UpgradeRequired"},
        {428, "PreconditionRequired"},
        {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"},
        {451, "UnavailableForLegalReasons"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
        {506, "VariantAlsoNegotiates"},
        {507, "InsufficientStorage"},
        {508, "LoopDetected"},
        {510, "NotExtended"},
        {511, "NetworkAuthenticationRequired"},
    };
    auto it = kNames.find(status);
    return it != kNames.end() ? it->second : std::to_string(status);
}

// ------------------------------------------------------------------ server date and holidays

void AntiAddictionSystem::ServerDateCheck(const std::function<void()>& callback,
                                          const std::function<void()>& onFail) {
    eng::Engine& e = eng::Engine::Current();
    eng::WebRequestOptions request;
    request.url = e.settings().GetString("compliance.date_url");
    request.timeoutSeconds = kDateTimeoutSeconds;
    request.maxResponseBytes = kMaxAnswerBytes;
    // Answered in a later frame; the callbacks run then.
    eng::Ref<AntiAddictionSystem> self(this);
    e.web().Start(std::move(request), [self, callback, onFail](const eng::WebRequest& req) {
        AntiAddictionSystem* s = self.get();
        if (!s) return;
        const eng::WebResponse& r = req.result();
        try {
            if (!r.ok()) throw std::runtime_error("the date request failed: " + r.errorText);
            const std::string* date = r.Header("Date");
            // Without a date the age rules cannot run; waiting silently would let a minor play
            // unchecked, so a missing header is a failure like any other.
            if (!date) throw std::runtime_error("the date server sent no Date header");
            auto parsed = QvrtTimeUtil::ParseDate(*date);
            if (!parsed) throw std::runtime_error("the Date header is not a date");
            s->serverTime = parsed;
            if (callback) callback();
        } catch (const std::exception& ex) {
            eng::Log::Error("ServerDateCheck: ", ex.what());
            if (onFail) onFail();
        }
    });
}

// Joins the two steps: the holiday list is fetched only after a server date is stored. On failure
// OK repeats from the date, through retry 2.
void AntiAddictionSystem::DateCheckThenFestivals() {
    ServerDateCheck([this] { FetchFestivals(); },
                    [this] {
                        ShowAlert(kNetworkAlert);
                        retry = 2;
                    });
}

void AntiAddictionSystem::FetchFestivals() {
    StartCoroutine(IGetFestivals());
}

// Fetches the holiday list and starts the age rules. Launch is reached only with a usable list;
// every failure sets retry 3, so OK repeats this step alone and keeps the server date.
eng::Routine AntiAddictionSystem::IGetFestivals() {
    eng::Engine& e = eng::Engine::Current();
    eng::WebRequestOptions request;
    request.url = e.settings().GetString("compliance.festival_url");
    request.timeoutSeconds = e.settings().GetDouble("compliance.fetch_timeout_s", 15);
    request.maxResponseBytes = kMaxAnswerBytes;
    std::shared_ptr<eng::WebRequest> req = e.web().Start(request);
    co_await eng::WaitUntil([req] { return req->isDone(); });

    const eng::WebResponse& r = req->result();
    if (!r.ok()) {
        eng::Log::Error("Error While Sending: ", r.errorText);
        ShowAlert(kNetworkAlert);
        retry = 3;
        co_return;
    }
    try {
        std::optional<QVRTFestival> record = QVRTFestival::FromJson(nlohmann::json::parse(r.body));
        // An answer may be valid JSON and still carry no list, so this is checked apart from the
        // parse errors.
        if (!record || !record->festivals) {
            eng::Log::Error("  错误！");
            ShowAlert(kNetworkAlert);
            retry = 3;
            co_return;
        }
        // The record and its dates are stored before Launch, because MinorsCheck reads both.
        fes = std::move(record);
        fesDateTimes = fes->dates();
        Launch();
    } catch (const std::exception& ex) {
        eng::Log::Error("发生异常!", ex.what());
        ShowAlert(kNetworkAlert);
        retry = 3;
    }
}

// ------------------------------------------------------------------ age rules

void AntiAddictionSystem::Launch() {
    // Adults pass at once. For a minor inside the window the fixed texts are shown with retry 0,
    // so OK closes them and play goes on. Outside the window MinorsCheck has already put up the
    // blocking alert.
    if (Age() > 17) {
        if (finishCallBack) finishCallBack();
        HideUI();
    } else if (MinorsCheck()) {
        SetActive(alertmask, true);
        notAdultAlert();
        retry = 0;
        // An admitted minor is checked again while playing, so that the block comes when the
        // window closes.
        StopMinorsChecks();
        minorsChecks_ = StartCoroutine(IMinorsCheck());
    }
}

// Returns true only for a minor who may play now. False has two meanings: the player is an adult,
// and nothing is shown, or the time is not allowed, and the blocking alert is up.
bool AntiAddictionSystem::MinorsCheck() {
    if (Age() >= 18) {
        StopMinorsChecks();
        return false;
    }
    eng::LocalDateTime now = eng::Engine::Current().clock().NowLocal();
    bool playDay = false;
    // Holidays are matched against the stored server date, while the weekday and hour below come
    // from the device clock.
    if (fes && serverTime) {
        playDay = std::any_of(
            fesDateTimes.begin(), fesDateTimes.end(),
            [&](const eng::LocalDateTime& d) { return QvrtTimeUtil::SameDay(d, *serverTime); });
    }
    // Weekdays 5, 6 and 0 count as play days even when the holiday list doesn't name them.
    if (!playDay) playDay = now.weekday == 5 || now.weekday == 6 || now.weekday == 0;
    // Hour 20 covers 20:00 to 20:59. On weekday 5, 20:30 passes and 21:00 is blocked; on weekday
    // 3, 20:30 passes only if the server date is a listed holiday.
    if (playDay && now.hour == 20) return true;

    StopMinorsChecks();
    SetActive(alertmask, true);
    notAdultAlert();
    // Makes OK quit the game, which sets this alert apart from the same texts shown by Launch.
    retry = 4;
    return false;
}

void AntiAddictionSystem::StopMinorsChecks() {
    if (minorsChecks_) StopCoroutine(minorsChecks_);
    // Clearing the handle makes a second call harmless, for example when no loop was started.
    minorsChecks_ = {};
}

eng::Routine AntiAddictionSystem::IMinorsCheck() {
    // Real time: the window follows the device clock, also while game time is stopped.
    co_await eng::WaitForSecondsRealtime(1);
    while (true) {
        // MinorsCheck has shown the alert itself, or the player has come of age, so the loop only
        // has to end. Checks are about three seconds apart, so the block follows the end of the
        // window by roughly that much at most.
        if (!MinorsCheck()) co_return;
        co_await eng::WaitForSecondsRealtime(3);
    }
}
