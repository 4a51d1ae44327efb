// TutorialPanel: the overlay the tutorial steps play on. It draws in front of every ordinary panel
// (sort layer 98, set when it starts), and the panel framework keeps it the last child of the
// interface root whenever another panel opens, so it also stays in front of panels opened later.
//
// Elements (child paths): "ClickRoot" the pointing layer with the hand "ClickRoot/Hand" and the
// focus overlay "ClickRoot/Focus" (a full-screen image carrying the tap filter EventPermeate; its
// children "Top", "Bottom", "Left", "Right" dim the screen around a hole kept over the target, and
// "Frame" rings the hole); "InfoRoot/Info" the text banner (text in its child "Text"); "MoveRoot"
// with "MoveRoot/MoveHand" the drag hint (the image below the hand fades); "Mask" the full-screen
// blocker. The info box is the object the layout names in the field "InfoRoot" (children
// "Image/Info", the text, and "BackGround", a button). The root itself draws nothing and takes no
// taps: while no step points at anything, the player uses the panels under the overlay freely.
//
// Playing: StartTutorial appends steps and starts the current one. In every frame, if the current
// step reports finished, its End runs (exactly once), and the next step starts in the same frame;
// after the last one finishCb runs. A step that is finished in the frame it starts is therefore
// ended in the next frame. Then OnUpdate runs, if set. A step whose target cannot be found when it
// starts ends the whole tutorial at once: one log line names the step, the overlay hides all it
// shows, the remaining steps are skipped and finishCb runs, so the script reveals what it would
// have revealed and the player is never left behind the blocker.
//
// Targets: SetTarget points the layer at a user-interface control (the focus overlay and the tap
// filter, which lets only a tap on the target through) or at a world object (the blocker, and the
// camera relay CamEventPermeate on the main camera); RevokeTarget takes it all away again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "ui/BasePanel.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

class BaseTutorial;
class CamEventPermeate;
class EventPermeate;

class TutorialPanel : public BasePanel {
  public:
    static constexpr int kSortLayer = 98;
    // The hand glides to a new point in this many seconds.
    static constexpr float kHandMoveTime = 0.5f;
    // The banner slides to this local x in kBannerMoveTime seconds.
    static constexpr float kBannerX = -380;
    static constexpr float kBannerMoveTime = 0.5f;
    // Margin of the focus hole around the target, in interface units.
    static constexpr float kHolePadding = 14;

    using Steps = std::vector<std::unique_ptr<BaseTutorial>>;

    // --- elements (child paths in Awake; the info box by the layout's field "InfoRoot")
    eng::Ref<eng::Transform> ClickRoot;
    // The focus overlay's image ("ClickRoot/Focus"); a hole around the target is cut by its four
    // dimming children instead of a material.
    eng::Ref<eng::Image> FocusMat;
    eng::Ref<eng::Transform> FocusHand;
    eng::Ref<eng::Transform> ClickInfo;
    eng::Ref<eng::Transform> MoveRoot;
    eng::Ref<eng::Transform> MoveHand;
    eng::Ref<eng::Transform> Mask;
    eng::Ref<eng::Transform> InfoRoot;

    // --- playing
    Steps tutorials;
    // The current step, from 0.
    int index = 0;
    bool isPlaying = false;
    BaseTutorial* currentTutorial = nullptr;
    // Run when the list is done (or ended early by a step that could not start).
    std::function<void()> finishCb;
    // Run every frame while set.
    std::function<void()> OnUpdate;

    // Appends `list`, remembers `cb` and, unless a step is already playing, starts the current
    // step. An empty list is done at once.
    void StartTutorial(Steps list, std::function<void()> cb);

    // Drag hint: loops a hand from the interface point over `start` to the one over `end` (world
    // objects) behind the blocker. A user-interface hint only shows the layer and the blocker.
    void StartHandMove(bool isUi, eng::Transform* start, eng::Transform* end);
    void EndHandMove();

    // Text banner: shown with `info`; with `changeInfoPos` it first goes back to local (0, 0, 0);
    // then it slides to local x = kBannerX.
    void ShowInfoScrollBanner(const std::string& info, bool changeInfoPos);
    void HideInfoScrollBanner();

    // Info box: shows `info`; a tap on its background runs `action`. False (logged) when the
    // layout has no info box.
    bool ShowInfo(const std::string& info, std::function<void()> action);
    // Hides the box and removes every listener of its background.
    void CloseInfo();

    // Points the layer at `t` (see the header comment); `action` runs at the first tap that
    // reaches a user-interface target. A mirrored hand with `isRotate`.
    void SetTarget(bool isui, bool isRotate, eng::GameObject* t, std::function<void()> action);
    void RevokeTarget(bool isui);

    // Stop the hand's running move and glide it to `pos` (interface plane) in kHandMoveTime.
    // MoveFocus leaves a move that already heads for `pos` (or a hand already there) alone, so a
    // hand following a still target arrives in kHandMoveTime instead of being restarted every
    // frame.
    void FocusTo(eng::Vec3 pos);
    void MoveFocus(eng::Vec3 pos);

    void SetUpdataCB(std::function<void()> action) { OnUpdate = std::move(action); }

    // The camera relay on the main camera, attached on first use; null without a main camera.
    CamEventPermeate* AttachCamRelay();
    void RemoveCamRelay();
    // The tap filter below ClickRoot (null when the layout lacks it).
    EventPermeate* TapFilter() const { return permeate_.get(); }

    // Reads the field "InfoRoot" (a path to the info box).
    void Deserialize(eng::FieldReader& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void StartCurrent();
    void FinishList();
    // Ends the tutorial because `step` could not start.
    void Abort(BaseTutorial& step);
    // Hides everything a step may have shown.
    void ClearOverlay();
    void PlaceFocusHole();
    void LoopHandMove();

    eng::Ref<EventPermeate> permeate_;
    eng::Ref<CamEventPermeate> relay_;
    eng::Ref<eng::RectTransform> focusTarget_;
    eng::Ref<eng::RectTransform> holeTop_, holeBottom_, holeLeft_, holeRight_, holeFrame_;
    eng::Ref<eng::Image> moveImage_;
    eng::Ref<eng::Transform> moveStart_, moveEnd_;
    eng::Tweener handMove_;
    eng::Vec3 handEnd_;
};
