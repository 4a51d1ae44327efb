/*
 * Holds the boot scene back until sign-in succeeds: Start loads it with activation off, asks the
 * SDK to sign in and starts ILoad, which waits for StartLoad. Success sets that flag; failure
 * shows StartButton, and the "LoginIn" message starts another attempt. The scene is let through by
 * the UserInfo owner if there is one, otherwise by ILoad itself.
 */
#include "startup/Loading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "services/PZSDKManager.h"
#include "startup/UserInfo.h"

ENG_REGISTER_COMPONENT(Loading);

// Static, so once set it lets a later Loading pass the wait at once, until the static reset clears
// it.
bool Loading::StartLoad = false;

namespace {
const bool kResetRegistered = [] {
    eng::Engine::AddStaticReset([] { Loading::StartLoad = false; });
    return true;
}();
}  // namespace

void Loading::Awake() {
    if (eng::Transform* t = transform()->Find("StartButton")) {
        StartButton = t->gameObject();
    } else {
        eng::Log::Error("Loading: ", gameObject()->name(), ": element 'StartButton' is missing");
    }
}

void Loading::Start() {
    operation = eng::Engine::Current().scenes().LoadSceneAsync(kBootScene);
    operation->SetAllowSceneActivation(false);
    owner_ = UserInfo::FindActive();
    if (owner_) owner_->HoldSwitch(this);

    PZSDKManager* sdk = PZSDKManager::Instance;
    if (!sdk) {
        eng::Log::Error("Loading: there is no PZSDKManager to sign in with");
    } else {
        eng::Ref<Loading> self(this);
        successListener_ = sdk->loginSuccedAction.Add([self] {
            if (self) self->loginSuccedAction();
        });
        failureListener_ = sdk->loginFailedAction.Add([self] {
            if (self) self->loginFailedAction();
        });
        // Both listeners are in place before this call, so an answer arriving during it is not
        // missed.
        sdk->signIn();
    }
    StartCoroutine(ILoad());
}

void Loading::OnDestroy() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->loginSuccedAction.Remove(successListener_);
        sdk->loginFailedAction.Remove(failureListener_);
    }
    // Releases the hold even if ILoad never finished; after a finished ILoad this is a second
    // release.
    if (owner_) owner_->ReleaseSwitch(this);
}

eng::Routine Loading::ILoad() {
    co_await eng::WaitUntil([] { return StartLoad; });
    co_await eng::WaitForSeconds(2.5);
    stepDone_ = true;
    if (owner_) {
        owner_->ReleaseSwitch(this);
    } else if (operation) {
        operation->SetAllowSceneActivation(true);
    }
}

void Loading::loginSuccedAction() {
    StartLoad = true;
    if (StartButton) StartButton->SetActive(false);
}

void Loading::loginFailedAction() {
    if (StartButton) StartButton->SetActive(true);
}

void Loading::LoginIn() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->signInNewWay();
}

void Loading::OnMessage(const std::string& method, const std::string&) {
    if (method == "LoginIn") LoginIn();
}
