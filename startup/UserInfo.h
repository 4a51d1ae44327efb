// UserInfo: the agreement screen of the entry scene, and the owner of the switch to the boot
// scene "S0".
//
// From its first frame it loads "S0" in the background with the activation held. One second
// later it shows the user agreement (`UserPanel`) on a first launch ("FirstPlay" is 0), or goes
// straight on (ToMainScene) when the player accepted it before. Accepting stores "FirstPlay" = 1,
// hides the agreement at once and goes on half a second later. ToMainScene hides the screens and,
// two seconds later and once every other step of the scene that holds the switch (the sign-in step,
// Loading) has released it, allows the switch to "S0". Such a step then leaves the switch to this
// owner.
//
// While it is shown, the loading bar "sliderObj/Fill" fills over that first second (game time).
//
// Elements (child paths): "UserPanel", "UserPanel/privacyPanel", "Permissions", "sliderObj".
// Its buttons send the messages "UserAccect", "Quit", "OpenUrl", "OpenUrl2" and
// "PermissionsButton" to its object. The legal pages are the settings
// "legal.privacy_page_url" and "legal.terms_page_url".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/SceneManager.h"

namespace eng {
class Image;
}

class UserInfo : public eng::Behaviour {
  public:
    static constexpr const char* kFirstPlayKey = "FirstPlay";
    static constexpr const char* kBootScene = "S0";
    // The wait before the agreement appears (or the screen goes on).
    static constexpr float kFirstWaitSeconds = 1;

    eng::Ref<eng::GameObject> UserPanel, Permissions, privacyPanel, sliderObj;
    eng::AsyncOperationPtr async;
    // The loading bar's fill, and the seconds it has been filling.
    eng::Ref<eng::Image> sliderFill;
    float sliderTime = 0;

    // Accepts the user agreement.
    void UserAccect();
    // Quits the application; the agreement is asked again on the next launch.
    void Quit();
    // Opens the privacy-policy page / the terms page in the system browser.
    void OpenUrl();
    void OpenUrl2();
    // Goes on to the boot scene.
    void PermissionsButton();

    // True once this screen has allowed the switch to the boot scene.
    bool switchAllowed() const { return switchAllowed_; }
    // Another step of the entry scene holds the switch until it releases it (or is destroyed).
    void HoldSwitch(eng::Behaviour* step);
    void ReleaseSwitch(eng::Behaviour* step);
    // The UserInfo of the active scene that is active and enabled, or null.
    static UserInfo* FindActive();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMessage(const std::string& method, const std::string& argument) override;

  private:
    void ToMainScene();
    eng::Routine IStart();
    eng::Routine IAccept();
    eng::Routine IToMainScene();

    bool accepted_ = false;
    bool goingOn_ = false;
    bool switchAllowed_ = false;
    std::vector<eng::Ref<eng::Behaviour>> holds_;
};
