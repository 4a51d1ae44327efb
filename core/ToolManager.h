// ToolManager: the persistent utility object. It runs every delayed action started through it and
// offers weighted random picks and the show-only-these operation for child objects.
//
// Delayed actions survive scene changes and panel closes: what the game schedules for the player
// (a button shown again, an offer, the end of a sleep) happens whatever scene is shown by then, so
// an action must tolerate that whatever started it is gone (hold eng::Ref handles). An action
// that belongs to an object is started with that object as its originator: it is skipped once the
// originator is destroyed, and StopActionsOf stops it when the originator's scene is left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Camera;
class Object;
class Scene;
class Transform;
}  // namespace eng

class ToolManager : public MonoSingleton<ToolManager> {
  public:
    // Calls `action` (if set) after `seconds` of game time: the wait stops while game time is
    // frozen (time scale 0).
    void DoAction(float seconds, std::function<void()> action);
    // Same, but owned by `originator` (a game object or a component): skipped when the
    // originator has been destroyed by then, stopped by StopActionsOf its scene.
    void DoAction(float seconds, eng::Object* originator, std::function<void()> action);
    // Stops the pending actions owned by objects of `scene` (and those whose originator is
    // gone); every other action goes on.
    void StopActionsOf(const eng::Scene* scene);
    // Calls `action` (if set) in the next frame.
    void DoAction(std::function<void()> action);
    // The timed routine itself, for callers that start (and may stop) it on this object.
    eng::Routine IDoAction(float seconds, std::function<void()> action);

    // Weighted random pick: index i is drawn with probability weights[i] / sum; a weight of 0 is
    // never drawn. -1 when the weights sum to 0 or less. Logs "<drawn>--<index>" at debug level.
    static int32_t GetIndexByWeight(const std::vector<int32_t>& weights);
    // min(n, weights.size()) distinct indices, drawn one after the other; each drawn weight is set
    // to 0 in `weights`. Stops early (with an error line) when no positive weight is left.
    static std::vector<int32_t> GetIndexByWeight(int n, std::vector<int32_t>& weights);

    // For each child i of `parent`: listed children get !isActive, all others isActive. The usual
    // call SetAllChildActiveState(p, false, {k}) shows exactly child k.
    static void SetAllChildActiveState(eng::Transform* parent, bool isActive,
                                       const std::vector<int>& indices);
    // Same, a child counting as listed when its object name is one of `names`.
    static void SetAllChildActiveState(eng::Transform* parent, bool isActive,
                                       const std::vector<std::string>& names);

    // A point of the 3D world as the point of the interface plane that covers it: the main
    // camera's screen point of `world`, then the world point under it on the rectangle of the
    // interface root's child "Root" (the root object "UIRoot"). When there is no such rectangle
    // or the conversion fails, the screen point itself (x, y and view depth); without a main
    // camera, `world` unchanged.
    static eng::Vec3 GetUIPos(eng::Vec3 world);
    // GetUIPos of each of `n` points into `out`, with the camera looked up once: the same values
    // as n calls while nothing moves the camera or the interface root between them.
    static void GetUIPos(const eng::Vec3* world, eng::Vec3* out, size_t n);
    // The main camera's pose at one moment: points placed through it later land where GetUIPos
    // placed them at that moment, as long as the camera's other settings (field of view,
    // viewport) and the interface root are still as they were.
    struct UIView {
        eng::Ref<eng::Camera> camera;  // none: points stay where they are
        eng::Vec3 position;
        eng::Quat rotation;
    };
    // Takes the pose of now of `mainCamera` (Camera::main(), looked up by the caller) into
    // `view`; a kept handle is reused.
    static void CaptureUIView(eng::Camera* mainCamera, UIView& view);
    static void GetUIPos(const UIView& view, const eng::Vec3* world, eng::Vec3* out, size_t n);

  private:
    eng::Routine INextFrame(std::function<void()> action);

    struct OwnedAction {
        eng::Ref<eng::Object> originator;
        eng::RoutineHandle routine;
    };
    // The pending owned actions; entries of finished routines are dropped as new ones come.
    std::vector<OwnedAction> owned_;
};
