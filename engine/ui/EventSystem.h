// EventSystem: the per-engine state of the UI. It turns each frame's touches into pointer events
// (PointerEvents.h), answers UI raycasts, keeps root canvases in step with the screen, rebuilds
// layouts that changed, and holds the selected object and the sprite loader.
//
// Pointer events (stage 3 of the frame, Process): every touch of the frame is one pointer. The
// receiver of an event is the first object up the parent chain of the topmost raycast hit that
// has a handler for it.
//   - Going down: enter/exit move to the hit (a touch pointer enters when it goes down); the down
//     handler receives OnPointerDown and becomes the press target (if there is none, the click
//     handler does); the drag handler becomes the drag target and receives
//     OnInitializePotentialDrag; the selection moves to the hit's select handler (or is cleared).
//   - Moving: enter/exit follow the hit. When the pointer is kPixelDragThreshold (10) pixels from
//     where it went down, the drag target receives OnBeginDrag and from then on OnDrag in every
//     frame the pointer moves; if the press target is another object it receives OnPointerUp at
//     that moment and will not be clicked.
//   - Going up: the press target receives OnPointerUp, then OnPointerClick if it is still the
//     click handler of the object under the pointer (so a down on one button and an up on another
//     clicks neither); otherwise, after a drag, the object under the pointer receives OnDrop. The
//     drag target receives OnEndDrag. Then the pointer exits everything it entered.
//   - A cancelled touch releases like going up, without click or drop.
//
// Raycasts (RaycastAll): every hit under a screen point, topmost first. Canvases are ordered by
// the sorting order of the canvas their graphics draw in, highest first (equal orders: later in
// hierarchy order first); within a canvas the graphic drawn last comes first (later in hierarchy
// order = on top). A graphic is hit when it is active and enabled, has raycastTarget, its canvas
// object has an enabled GraphicRaycaster, no canvas group above it blocks raycasts, the point is
// inside its rectangle and inside every Mask / RectMask2D above it. World-space canvases are never
// hit. Hierarchy order runs through the active scene's roots, then the persistent ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Button;

class Engine;
class Input;
class GameObject;
class Canvas;
class Graphic;
class RectTransform;
class Transform;
class LayoutController;
struct Sprite;
struct RaycastResult;
struct PointerEventData;
struct Touch;
using SpritePtr = std::shared_ptr<const Sprite>;

class EventSystem {
  public:
    static constexpr float kPixelDragThreshold = 10;
    // Two downs on the same object within this many seconds count as a double click.
    static constexpr double kMultiClickTime = 0.3;

    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Runs on every click of every button, before the button's own actions (a game's click
    // sound); empty: nothing.
    std::function<void(Button&)> buttonClickHook;
    // The button a finger holds down right now (null: none); the renderer draws it pressed in.
    Ref<GameObject> pressedButton;

    // Stage 3 of the frame: turns this frame's pointer input into UI pointer events.
    void Process(Input& input);

    // --- raycasts
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost hit's object, or null.
    GameObject* RaycastTop(Vec2 screenPoint);
    bool IsPointerOverGui(Vec2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

    // --- delivering events by hand
    // Delivers a pointer click to the click handlers of `target` itself (not its parents), as if
    // the pointer of `data` clicked it; builds a pointer at the target's centre without `data`.
    // Returns true when a handler received it. (The tutorial's tap filter forwards taps this way.)
    bool ExecuteClick(GameObject* target, PointerEventData* data = nullptr);
    // The same, delivered to the first click handler up the parent chain of `target`.
    GameObject* ExecuteClickHierarchy(GameObject* target, PointerEventData* data = nullptr);

    // --- selection (the focused input field)
    GameObject* currentSelectedGameObject() const;
    // Sends OnDeselect to the previous selection and OnSelect to the new one.
    void SetSelectedGameObject(GameObject* go);

    // --- drawing (for the renderer)
    struct DrawItem {
        Graphic* graphic = nullptr;
        Rect clipRect;  // world-space bounds of the masks above it (when clipped)
        bool clipped = false;
    };
    struct CanvasDrawList {
        Canvas* canvas = nullptr;  // the canvas the items draw in
        int sortingOrder = 0;
        bool worldSpace = false;
        std::vector<DrawItem> items;  // back to front
    };
    // Every canvas with its graphics, in drawing order (first list first, first item first).
    // Valid until the hierarchy changes. Rebuilds dirty layouts and syncs root canvases first.
    void CollectDrawLists(std::vector<CanvasDrawList>& out);

    // --- layouts and canvases (see Layout.h, Canvas.h)
    // Rebuilds every layout that changed since it was last built. Runs at the start of Process,
    // before raycasts and draw lists, and in the late update of every layout group.
    void UpdateLayouts();
    // Sizes root screen-space canvases to the screen.
    void SyncCanvases();
    // Something a canvas sync depends on changed beyond the object structure and the screen size
    // (a render mode, a scaler setting, a canvas's factor): the next sync walks every canvas.
    void MarkCanvasesDirty() { canvasesDirty_ = true; }

    // --- sprites
    // Images named in data files load their sprites here: from the engine's resources, unless a
    // loader was installed (tools and tests that have no content folder).
    using SpriteLoader = std::function<SpritePtr(const std::string& resourcePath)>;
    void SetSpriteLoader(SpriteLoader loader) { spriteLoader_ = std::move(loader); }
    SpritePtr LoadSprite(const std::string& resourcePath) const;

    // --- engine bookkeeping (canvases and layout controllers register themselves)
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterLayout(LayoutController* c);
    void UnregisterLayout(LayoutController* c);
    void RegisterGraphic(Graphic* g);
    void UnregisterGraphic(Graphic* g);
    // Forgets every pointer and the selection (a new scene, a lost focus) without events.
    void ResetPointers();

  private:
    struct Walk;
    struct PointerState;
    struct Candidate;
    struct RaycastScratch;
    struct ScratchLease;
    void KnowTargets();
    void CollectHits(Vec2 p, RaycastScratch& scratch, bool topOnly);
    void BuildWalk(Walk& w);
    void ProcessTouch(const Touch& t, double now);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);
    std::shared_ptr<PointerState> StateFor(int pointerId);

    Engine& engine_;
    std::vector<std::shared_ptr<PointerState>> pointers_;
    std::vector<Ref<Canvas>> canvases_;
    // SyncCanvases walks the canvases registered when it started: canvases_ itself, unless the
    // list changes during the walk, whose first change copies it here beforehand.
    std::vector<Ref<Canvas>> syncList_;
    bool syncing_ = false;
    bool syncCopied_ = false;
    void KeepSyncList();
    // Every canvas is synced while canvasesDirty_, after the object structure or the screen size
    // changed since the last such walk; otherwise only screenRoots_ (their transforms may have
    // been written by anyone), since a canvas below a root only takes its root's factor.
    bool canvasesDirty_ = true;
    uint64_t syncedStructure_ = 0;
    int syncedW_ = -1, syncedH_ = -1;
    std::vector<Ref<Canvas>> screenRoots_;
    // Every screen root was in step with the screen when RectTransform::WatchedChanges() was
    // rootChangesSeen_.
    bool rootsInStep_ = false;
    uint64_t rootChangesSeen_ = 0;
    // What the structure lookups of the canvases read, as the last full walk left it: a change of
    // the object structure that leaves all of it alone (most are elsewhere: 3D objects, effects)
    // needs no full walk. For every canvas in canvases_ order: its flags and its chain of
    // transforms from itself to its root (which canvases lie above it follows from those).
    struct CanvasSnap {
        Canvas* canvas;
        bool enabled, destroying, scalerOn;
        size_t chainEnd;  // its chain ends at chains_[chainEnd]
    };
    std::vector<CanvasSnap> snaps_;
    std::vector<const Transform*> chains_;
    bool snapsValid_ = false;
    void RememberCanvases();
    bool CanvasesAsRemembered() const;
    std::vector<Ref<LayoutController>> layouts_;
    std::vector<Graphic*> graphics_;  // attached graphics (removed when they detach)
    // The graphics of graphics_ that may be hit (see KnowTargets) and what that was worked out at.
    std::vector<Graphic*> targets_;
    bool targetsKnown_ = false;
    uint64_t targetsStructure_ = 0, targetsFlags_ = 0;
    std::unique_ptr<RaycastScratch> scratch_;  // the buffers of the running raycast
    bool raycasting_ = false;
    Ref<GameObject> selected_;
    SpriteLoader spriteLoader_;
    std::unique_ptr<Walk> walk_;  // reused buffers
    bool updatingLayouts_ = false;
};

}  // namespace eng
