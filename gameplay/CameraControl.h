// CameraControl: on the rig's "Main Camera". It follows the player's character as it grows:
// SetValue(y) moves the camera (local position) along the fixed line
// (0, 13 + 23144 y, -22 - 38847 y), y clamped to [0, 1], over 1.5 s with a quartic ease-out;
// during the move it records the character's height as the best height when it is at least the
// saved one (the ranking score), refreshes the main panel's height markers and tints the sky with
// the gradient at the unclamped value. It also shows or hides the crowd rivals (layer 8) in the
// camera's culling mask.
//
// Data fields: "gradient" (the sky colour over 0..1).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace eng {
class Camera;
class Skybox;
}  // namespace eng
class MainPanel;

class CameraControl : public eng::Behaviour {
  public:
    static CameraControl* Inst;
    eng::Ref<eng::Camera> Cam;
    eng::Ref<eng::Skybox> Skybox;
    eng::Gradient gradient;

    // The camera's local position for a normalized height (clamped to [0, 1]).
    static eng::Vec3 PositionFor(float Yvalue);
    // Stops a running move and moves towards PositionFor(Yvalue).
    void SetValue(float Yvalue);
    // Brings a running move to its end at once.
    void CompleteMove();
    // The sky's "_Tint" becomes the gradient's colour at `value`.
    void SetSkyboxColor(float value);
    void ShowOtherAI(bool isShow);

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    // The main panel's markers that wait for this camera's pose are placed first.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnMoveUpdate(float Yvalue);
    // UIRoot::Opened<MainPanel>(), remembered between the frames of a move.
    MainPanel* OpenMainPanel();
    eng::Ref<MainPanel> panel_;
    eng::Tweener move_;
    // The sky material last tinted and the value it was tinted for: a move tints it on every
    // frame for the same value.
    eng::MaterialPtr tinted_;
    float tintValue_ = 0;
};
