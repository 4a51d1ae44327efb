/*
 * Runs the agreement screen as a chain of coroutines that ends by letting the preloaded scene
 * activate. After the first wait a stored acceptance leads to ToMainScene; otherwise the accept or
 * permissions message does, and only the first arrival there counts. The last coroutine then waits
 * until no step holds the switch, so a step has to call HoldSwitch before that wait ends for its
 * hold to count. Buttons reach the methods by name through OnMessage.
 */
#include "startup/UserInfo.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"

ENG_REGISTER_COMPONENT(UserInfo);

namespace {

// A missing element is logged and stays null; the later code tests for that and skips the element.
eng::GameObject* FindElement(eng::Transform* root, const char* path) {
    if (eng::Transform* t = root->Find(path)) return t->gameObject();
    eng::Log::Error("UserInfo: ", root->gameObject()->name(), ": element '", path, "' is missing");
    return nullptr;
}

void Hide(const eng::Ref<eng::GameObject>& go) {
    if (go) go->SetActive(false);
}

void OpenSetting(const char* key) {
    eng::Engine& e = eng::Engine::Current();
    std::string url = e.settings().GetString(key);
    if (url.empty()) {
        eng::Log::Error("UserInfo: the setting ", key, " is not set");
        return;
    }
    e.application().OpenURL(url);
}

}  // namespace

UserInfo* UserInfo::FindActive() {
    // Each root offers the one component its search returns; if that one is inactive or disabled,
    // the next root is tried.
    for (eng::GameObject* root : eng::Engine::Current().activeScene().GetRootGameObjects())
        if (auto* u = root->GetComponentInChildren<UserInfo>())
            if (u->isActiveAndEnabled()) return u;
    return nullptr;
}

void UserInfo::Awake() {
    eng::Transform* root = transform();
    UserPanel = FindElement(root, "UserPanel");
    privacyPanel = FindElement(root, "UserPanel/privacyPanel");
    Permissions = FindElement(root, "Permissions");
    sliderObj = FindElement(root, "sliderObj");
    // The bar is look only: a layout without it loses nothing.
    if (eng::Transform* fill = root->Find("sliderObj/Fill"))
        sliderFill = fill->gameObject()->GetComponent<eng::Image>();
    if (sliderFill) sliderFill->SetFillAmount(0);
}

void UserInfo::Start() {
    async = eng::Engine::Current().scenes().LoadSceneAsync(kBootScene);
    // Held straight after the load starts, so the new scene cannot replace this screen before
    // IToMainScene allows it.
    async->SetAllowSceneActivation(false);
    // The agreement appears only after the first second.
    Hide(UserPanel);
    StartCoroutine(IStart());
}

void UserInfo::Update() {
    if (!sliderFill || !sliderObj || !sliderObj->activeSelf()) return;
    sliderTime += eng::Time::deltaTime();
    // With a wait of 1 second, 0.4 seconds give a fill of 0.4, and a late frame at 1.2 is capped
    // at 1.
    sliderFill->SetFillAmount(std::min(1.0f, sliderTime / kFirstWaitSeconds));
}

eng::Routine UserInfo::IStart() {
    co_await eng::WaitForSeconds(kFirstWaitSeconds);
    if (sliderFill) sliderFill->SetFillAmount(1);
    // A key that was never stored reads as 0. The panel then appears only if no message has
    // accepted or moved the screen on during the wait.
    if (eng::Engine::Current().prefs().GetInt(kFirstPlayKey, 0) != 0) {
        Hide(UserPanel);
        ToMainScene();
    } else if (UserPanel && !goingOn_ && !accepted_) {
        UserPanel->SetActive(true);
    }
}

void UserInfo::UserAccect() {
    // A second tap during the half-second wait would otherwise start IAccept again.
    if (accepted_) return;
    accepted_ = true;
    eng::Engine::Current().prefs().SetInt(kFirstPlayKey, 1);
    Hide(privacyPanel);
    // The dialog goes at once; what follows keeps its half-second pace.
    Hide(UserPanel);
    StartCoroutine(IAccept());
}

eng::Routine UserInfo::IAccept() {
    co_await eng::WaitForSeconds(0.5);
    eng::Engine::Current().prefs().SetInt(kFirstPlayKey, 1);
    ToMainScene();
}

void UserInfo::PermissionsButton() {
    ToMainScene();
}

void UserInfo::ToMainScene() {
    // IStart, IAccept and PermissionsButton can all arrive here; the flag keeps a later one from
    // starting a second switch.
    if (goingOn_) return;
    goingOn_ = true;
    Hide(UserPanel);
    Hide(Permissions);
    Hide(sliderObj);
    StartCoroutine(IToMainScene());
}

eng::Routine UserInfo::IToMainScene() {
    co_await eng::WaitForSeconds(2);
    // Other steps of the scene (the sign-in) hold the switch until they are done as well; a
    // step that is gone holds nothing.
    co_await eng::WaitUntil([this] {
        // Dropped on each check, since a step destroyed without calling ReleaseSwitch would
        // otherwise block the switch for good.
        std::erase_if(holds_, [](const eng::Ref<eng::Behaviour>& h) { return !h; });
        return holds_.empty();
    });
    switchAllowed_ = true;
    if (async) async->SetAllowSceneActivation(true);
}

void UserInfo::HoldSwitch(eng::Behaviour* step) {
    // A step is listed once however often it asks, so a single ReleaseSwitch frees it.
    for (const auto& h : holds_)
        if (h.get() == step) return;
    holds_.emplace_back(step);
}

void UserInfo::ReleaseSwitch(eng::Behaviour* step) {
    std::erase_if(holds_, [step](const eng::Ref<eng::Behaviour>& h) { return h.get() == step; });
}

void UserInfo::Quit() {
    eng::Engine::Current().application().Quit();
}

void UserInfo::OpenUrl() {
    OpenSetting("legal.privacy_page_url");
}

void UserInfo::OpenUrl2() {
    OpenSetting("legal.terms_page_url");
}

// Names that match no branch are ignored, and the argument is not used.
void UserInfo::OnMessage(const std::string& method, const std::string&) {
    if (method == "UserAccect") {
        UserAccect();
    } else if (method == "Quit") {
        Quit();
    } else if (method == "OpenUrl") {
        OpenUrl();
    } else if (method == "OpenUrl2") {
        OpenUrl2();
    } else if (method == "PermissionsButton") {
        PermissionsButton();
    }
}
