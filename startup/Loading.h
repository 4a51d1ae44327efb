// Loading: the sign-in step of the entry scene.
//
// From its first frame it loads "S0" in the background with the activation held, listens to the
// bridge's sign-in results (PZSDKManager::loginSuccedAction / loginFailedAction) and asks the
// bridge to sign in. Once a sign-in succeeded (StartLoad) it waits 2.5 seconds and its step is
// done. A failure shows `StartButton`, the manual sign-in (LoginIn); there is no time limit and
// no way round it. When the scene also carries the agreement screen (UserInfo), that screen owns
// the switch: this step holds it until it is done instead of allowing it itself.
//
// Element (child path): "StartButton". Its button sends "LoginIn" to this object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/scene/SceneManager.h"

class UserInfo;

class Loading : public eng::Behaviour {
  public:
    static constexpr const char* kBootScene = "S0";

    eng::Ref<eng::GameObject> StartButton;
    eng::AsyncOperationPtr operation;
    // True once the publisher SDK reported a successful sign-in (for the whole run).
    static bool StartLoad;

    // The manual sign-in: the bridge's alternative sign-in.
    void LoginIn();
    static bool IsLoading() { return StartLoad; }
    // The bridge's sign-in results.
    void loginSuccedAction();
    void loginFailedAction();

    // True once the sign-in succeeded and the 2.5 seconds after it have passed.
    bool stepDone() const { return stepDone_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnMessage(const std::string& method, const std::string& argument) override;

  private:
    eng::Routine ILoad();
    eng::Ref<UserInfo> owner_;
    bool stepDone_ = false;
    uint64_t successListener_ = 0, failureListener_ = 0;
};
