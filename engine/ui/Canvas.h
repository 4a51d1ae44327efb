// Canvases and the components that sit beside them: Canvas, CanvasScaler, CanvasGroup and the
// GraphicRaycaster.
//
// A Canvas is the root of a tree of UI elements. The canvas an element draws in is the nearest
// enabled Canvas up its tree that is a root canvas (no canvas above it) or overrides sorting; a
// nested canvas that does not override sorting draws as part of its parent canvas. Canvases draw
// (and take hits) by sorting order, higher on top; canvases with the same order draw in hierarchy
// order, later on top. Within a canvas, elements draw in hierarchy order (depth first, children
// after their parent, later siblings on top), so SetAsLastSibling brings an element to the front.
//
// Root canvases in the screen-space modes (ScreenSpaceOverlay, ScreenSpaceCamera) size and place
// themselves from the screen: their rectangle is the screen size divided by the scale factor,
// their local scale is the scale factor, and their world position puts the rectangle's lower-left
// corner at world (0, 0, 0), so that world positions below them are screen pixels (see
// RectTransform.h). The camera of a ScreenSpaceCamera canvas is only used for drawing; geometry is
// the same in both modes. The event system keeps root canvases in step with the screen at the
// start of every frame and before every raycast; a canvas also places itself when it is enabled.
// WorldSpace canvases keep the rectangle their data gives and are not hit by the raycaster.
//
// Data fields:
//   Canvas            "renderMode": "ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace",
//                     "sortingOrder": int, "overrideSorting": bool, "camera": path of the camera
//                     object (ScreenSpaceCamera)
//   CanvasScaler      "uiScaleMode": "ConstantPixelSize" | "ScaleWithScreenSize",
//                     "scaleFactor": number (ConstantPixelSize), "referenceResolution": [w, h],
//                     "matchWidthOrHeight": 0..1
//   CanvasGroup       "alpha": 0..1, "interactable": bool, "blocksRaycasts": bool,
//                     "ignoreParentGroups": bool
//   GraphicRaycaster  "ignoreReversedGraphics": bool, "blockingMask": int
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/ui/ComponentCast.h"

namespace eng {

class Engine;
class RectTransform;
class CanvasScaler;

// The first component of type T on `go` that is enabled (any component that is not a behaviour
// counts as enabled) and not being destroyed; null if none. No allocation: used on hot paths.
template <class T>
T* FindEnabled(const GameObject* go) {
    for (auto& c : go->components()) {
        T* t = CastComponent<T>(c.get());
        if (!t || c->IsDestroyRequested()) continue;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            if (!t->enabled()) continue;
        }
        return t;
    }
    return nullptr;
}

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
  public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // The camera object that draws a ScreenSpaceCamera canvas (not used for geometry).
    GameObject* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(GameObject* cameraObject) { worldCamera_ = cameraObject; }

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas this canvas's elements draw in: itself when it is a root or overrides sorting,
    // else the drawing canvas of its parent canvas.
    Canvas* drawingCanvas();
    // The screen-space scale factor (1 for world-space canvases and nested canvases take their
    // root's). A world-space canvas works its factor out when asked: the every-frame sync passes
    // it by.
    float scaleFactor() const;

    // The nearest enabled canvas of `go` or its ancestors, and the canvas `go` draws in.
    static Canvas* Of(const GameObject* go);
    static Canvas* DrawingCanvasOf(const GameObject* go);

    // A root screen-space canvas sizes itself to the screen (see above). Does nothing for other
    // canvases. Cheap when nothing changed.
    void SyncWithScreen(int screenWidth, int screenHeight);
    // An enabled root canvas in a screen-space mode with a rectangle: the one kind of canvas whose
    // sync writes its transform (the others only take their root's factor).
    bool FollowsScreen() const;
    // A root canvas that a sync now would leave as it is: synced to this screen size, and neither
    // its transform nor the structure changed since (only a canvas at the top of its scene
    // qualifies: a parent's movement would not show).
    bool InStepWithScreen(int screenWidth, int screenHeight) const;
    // The canvas's scaler (the one the structure lookup finds) is there and enabled.
    bool ScalerOn() const;
    // The event system found that nothing the structure lookup reads changed since `seen`: a
    // lookup made then stays valid for the structure version now.
    void ConfirmStructure(uint64_t seen) const {
        if (structureKnown_ && structureSeen_ == seen)
            structureSeen_ = GameObject::StructureVersion();
    }

    void Deserialize(FieldReader& f) override;

    // A purely visual entrance and exit (the panels use it). After PlayAppear the window's
    // renderer draws this canvas, and the canvases nested in it, growing from `fromScale` about
    // the screen centre and fading in over `seconds` of unscaled time. With an exit set, the
    // renderer keeps drawing the last picture of the canvas, shrinking to `toScale` and fading
    // out, for `seconds` after it stops being drawn (destroyed or hidden). Layout, hit tests and
    // the hierarchy never see either: the canvas takes input from its first frame and is gone
    // the moment it goes. Headless runs draw nothing, so this costs them nothing.
    struct Transition {
        double appearStart = -1;  // unscaled time the entrance began; negative: none
        float appearSeconds = 0, fromScale = 1;
        float exitSeconds = 0, toScale = 1;
    };
    void PlayAppear(double now, float seconds, float fromScale) {
        transition_.appearStart = now;
        transition_.appearSeconds = seconds;
        transition_.fromScale = fromScale;
    }
    void SetExit(float seconds, float toScale) {
        transition_.exitSeconds = seconds;
        transition_.toScale = toScale;
    }
    const Transition& transition() const { return transition_; }

  protected:
    void OnEnable() override;
    void OnAttached() override;
    void OnDetached() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<GameObject> worldCamera_;
    float scaleFactor_ = 1;
    // Looked up by SyncWithScreen, valid while GameObject::StructureVersion() is structureSeen_
    // (a component that goes away changes it first).
    void KnowStructure() const;
    mutable bool structureKnown_ = false;
    mutable uint64_t structureSeen_ = 0;
    mutable Canvas* above_ = nullptr;
    mutable Canvas* root_ = nullptr;
    mutable CanvasScaler* scaler_ = nullptr;
    mutable RectTransform* rect_ = nullptr;
    // Sets scaleFactor_; a new factor tells the event system that the canvases nested below must
    // take it up.
    void SetFactor(float s);
    int syncedW_ = -1, syncedH_ = -1;
    float syncedScale_ = -1;
    uint64_t syncedChanges_ = 0;  // rect_->changes() after the last sync of a root
    Transition transition_;
};

class CanvasScaler final : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    float scaleFactor() const { return constantFactor_; }
    void SetScaleFactor(float f);
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);
    // 0: match the width, 1: match the height, in between: a logarithmic blend.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    // The factor for a screen of this size.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

    void Deserialize(FieldReader& f) override;

  protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }
    // A scaler coming or going changes what its canvas's structure lookup finds.
    void OnAttached() override;
    void OnDetached() override;

  private:
    void Apply();
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float constantFactor_ = 1;
    Vec2 reference_{720, 1280};
    float match_ = 0;
    // The last factor worked out and what it was worked out for (the canvas asks every frame).
    struct Known {
        int w = -1, h = -1;
        Vec2 reference;
        float match = 0, factor = 1;
    };
    mutable Known known_;
};

class CanvasGroup final : public Behaviour {
  public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) {
        if (on == interactable_) return;
        interactable_ = on;
        ++version_;
    }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) {
        if (on == ignoreParentGroups_) return;
        ignoreParentGroups_ = on;
        ++version_;
    }
    // Moves on whenever a group's interactable or ignoreParentGroups changes. With the object
    // structure (GameObject::StructureVersion: groups coming, going, enabled, disabled, objects
    // moving to other parents) it covers every change of Of(go).interactable.
    static uint64_t Version() { return version_; }

    // The combined effect of the enabled groups on `go` and its ancestors (up to and including a
    // group that ignores its parents): alpha multiplied, interactable and blocksRaycasts and-ed.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const GameObject* go) { return live_ == 0 ? Effect{} : Combined(go); }

    void Deserialize(FieldReader& f) override;

  private:
    // Groups alive in the process: with none, Of() has nothing to look for (the common case:
    // selectables ask every frame).
    static int live_;
    static inline uint64_t version_ = 0;
    static Effect Combined(const GameObject* go);
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Makes the graphics of its canvas hittable by the event system's raycasts (EventSystem.h).
class GraphicRaycaster : public Behaviour {
  public:
    // Graphics turned away from the screen (seen from behind) are skipped when on.
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool on) { ignoreReversed_ = on; }
    // The object layers of 3D objects that would block hits in front of the canvas. Kept for the
    // game's set-up; this engine does not cast UI rays against 3D objects, so no layer blocks.
    uint32_t blockingMask() const { return blockingMask_; }
    void SetLayerMask(uint32_t mask) { blockingMask_ = mask; }

    void Deserialize(FieldReader& f) override;

  private:
    bool ignoreReversed_ = true;
    uint32_t blockingMask_ = 0xFFFFFFFFu;
};

}  // namespace eng
