#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

namespace ExecuteEvents::detail {
// Either pointer may be null: a null object is logged as "?", and a null exception as "unknown
// exception".
void ReportHandlerException(const GameObject* go, const char* what, const std::exception* e) {
    Log::Error("Exception in ", what, " of ", go ? go->transform()->GetPath() : std::string("?"),
               ": ", e ? e->what() : "unknown exception");
}
}  // namespace ExecuteEvents::detail

// One walk of the UI hierarchy for drawing: every canvas that draws, with its graphics in drawing
// order and the masks that clip them.
struct EventSystem::Walk {
    // Clips form chains by index, not by pointer, because the vector may move as it grows. A
    // parent is pushed before the clips inside it, so its index is lower and following parents
    // ends at -1.
    struct Clip {
        const RectTransform* rect;
        int parent;  // enclosing clip, -1 for none
    };
    struct Item {
        Graphic* graphic;
        int clip;
    };
    struct List {
        Canvas* canvas;
        int sortingOrder;
        int sequence;
        bool worldSpace;
        std::vector<Item> items;
    };
    std::vector<List> lists;
    std::vector<Clip> clips;
    std::vector<size_t> order;  // list indices, bottom to top

    void Clear() {
        lists.clear();
        clips.clear();
        order.clear();
    }
};

// Held through shared_ptr so that a touch being processed keeps its data when a handler calls
// ResetPointers.
struct EventSystem::PointerState {
    PointerEventData data;
};

EventSystem::EventSystem(Engine& engine)
    : engine_(engine),
      scratch_(std::make_unique<RaycastScratch>()),
      walk_(std::make_unique<Walk>()) {}
EventSystem::~EventSystem() = default;

// ------------------------------------------------------------------ registries

void EventSystem::KeepSyncList() {
    if (syncing_ && !syncCopied_) {
        syncList_.assign(canvases_.begin(), canvases_.end());
        syncCopied_ = true;
    }
}

void EventSystem::RegisterCanvas(Canvas* c) {
    KeepSyncList();
    canvasesDirty_ = true;
    canvases_.push_back(c);
}

void EventSystem::UnregisterCanvas(Canvas* c) {
    KeepSyncList();
    canvasesDirty_ = true;
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

void EventSystem::RegisterLayout(LayoutController* c) {
    layouts_.push_back(c);
}

void EventSystem::UnregisterLayout(LayoutController* c) {
    std::erase_if(layouts_, [c](const Ref<LayoutController>& r) { return !r || r.get() == c; });
}

SpritePtr EventSystem::LoadSprite(const std::string& path) const {
    // An installed loader replaces the engine's resources completely; there is no falling back
    // from one to the other.
    return spriteLoader_ ? spriteLoader_(path) : engine_.resources().LoadSprite(path);
}

namespace {
// Only a canvas that syncs needs its place checked: a disabled or world-space one does nothing in
// a sync and is looked up again when next asked (its flags are checked all the same, since a
// canvas above another counts only while enabled; a new render mode marks the canvases dirty).
bool TracksChain(const Canvas* c) {
    return c->gameObject() && c->enabled() && c->renderMode() != RenderMode::WorldSpace;
}
}  // namespace

void EventSystem::SyncCanvases() {
    const int w = engine_.screenWidth(), h = engine_.screenHeight();
    if (syncing_) {
        // A sync that asks for another one while it runs: the inner one walks a copy of its own.
        std::vector<Ref<Canvas>> own(canvases_.begin(), canvases_.end());
        for (auto& r : own)
            if (Canvas* c = r.get()) c->SyncWithScreen(w, h);
        return;
    }
    syncing_ = true;
    const uint64_t structure = GameObject::StructureVersion();
    if (!canvasesDirty_ && structure != syncedStructure_ && w == syncedW_ && h == syncedH_ &&
        CanvasesAsRemembered()) {
        // The structure changed elsewhere: the lookups made at the last walk still hold.
        for (const Ref<Canvas>& r : canvases_)
            if (Canvas* c = r.get(); c && TracksChain(c)) c->ConfirmStructure(syncedStructure_);
        syncedStructure_ = structure;
    }
    if (!canvasesDirty_ && structure == syncedStructure_ && w == syncedW_ && h == syncedH_) {
        // The last full walk changed no factor and nothing it read changed since: every canvas
        // but the screen roots would come out as it is. The roots put their rectangles back,
        // unless none of them changed since they were all in step (a transform waiting for its
        // owner's values changes nothing until read: the sync would read it).
        if (rootsInStep_ && rootChangesSeen_ == RectTransform::WatchedChanges()) {
            bool waiting = false;
            for (size_t i = 0; i < screenRoots_.size() && !waiting; ++i)
                if (Canvas* c = screenRoots_[i].get()) waiting = c->transform()->pending();
            if (!waiting) {
                syncing_ = false;
                return;
            }
        }
        for (size_t i = 0; i < screenRoots_.size(); ++i)
            if (Canvas* c = screenRoots_[i].get(); c && !c->InStepWithScreen(w, h))
                c->SyncWithScreen(w, h);
        rootsInStep_ = true;
        for (size_t i = 0; i < screenRoots_.size() && rootsInStep_; ++i)
            if (Canvas* c = screenRoots_[i].get()) rootsInStep_ = c->InStepWithScreen(w, h);
        rootChangesSeen_ = RectTransform::WatchedChanges();
        syncing_ = false;
        return;
    }
    // A factor that changes during this walk reaches the canvases below it in the next one (a
    // nested canvas may come first), so the next sync walks everything again.
    canvasesDirty_ = false;
    rootsInStep_ = false;
    syncedStructure_ = structure;
    syncedW_ = w;
    syncedH_ = h;
    // This walk copies nothing while no canvas comes or goes during it (a canvas may come or go
    // while another is synced: the list is then copied first, see KeepSyncList).
    syncCopied_ = false;
    for (size_t i = 0;; ++i) {
        const std::vector<Ref<Canvas>>& list = syncCopied_ ? syncList_ : canvases_;
        if (i >= list.size()) break;
        if (Canvas* c = list[i].get()) c->SyncWithScreen(w, h);
    }
    syncList_.clear();
    syncCopied_ = false;
    screenRoots_.clear();
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.get(); c && c->FollowsScreen()) screenRoots_.push_back(r);
    // A walk that changed the structure may have looked some canvases up before the change.
    snapsValid_ = false;
    if (GameObject::StructureVersion() == structure) RememberCanvases();
    syncing_ = false;
}

void EventSystem::RememberCanvases() {
    snaps_.clear();
    chains_.clear();
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.get();
        CanvasSnap s{c, false, false, false, 0};
        if (c) {
            s.enabled = c->enabled();
            s.destroying = c->IsDestroyRequested();
            if (TracksChain(c)) {
                s.scalerOn = c->ScalerOn();
                for (const Transform* t = c->transform(); t; t = t->parent()) chains_.push_back(t);
            }
        }
        s.chainEnd = chains_.size();
        snaps_.push_back(s);
    }
    snapsValid_ = true;
}

bool EventSystem::CanvasesAsRemembered() const {
    if (!snapsValid_ || snaps_.size() != canvases_.size()) return false;
    size_t at = 0;
    for (size_t i = 0; i < snaps_.size(); ++i) {
        const CanvasSnap& s = snaps_[i];
        Canvas* c = canvases_[i].get();
        if (c != s.canvas) return false;
        if (c) {
            if (c->enabled() != s.enabled || c->IsDestroyRequested() != s.destroying) return false;
            if (TracksChain(c)) {
                if (c->ScalerOn() != s.scalerOn) return false;
                for (const Transform* t = c->transform(); t; t = t->parent(), ++at)
                    if (at == s.chainEnd || chains_[at] != t) return false;
            }
        }
        if (at != s.chainEnd) return false;
    }
    return true;
}

void EventSystem::UpdateLayouts() {
    if (updatingLayouts_ || LayoutRebuilder::IsRebuilding()) return;
    // Most calls find nothing to rebuild: then the list is not copied.
    auto due = [](const Ref<LayoutController>& r) {
        const LayoutController* c = r.get();
        return c && c->isActiveAndEnabled() && c->NeedsRebuild();
    };
    if (std::none_of(layouts_.begin(), layouts_.end(), due)) return;
    updatingLayouts_ = true;
    std::vector<Ref<LayoutController>> list = layouts_;
    for (auto& r : list) {
        LayoutController* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !c->NeedsRebuild()) continue;
        if (RectTransform* rt = c->rectTransform())
            LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRootOf(rt));
    }
    updatingLayouts_ = false;
}

// ------------------------------------------------------------------ the walk

namespace {

// What an object inherits from its ancestors: the list it draws into, the innermost clip and
// whether the root canvas is in world space. It is passed by value, so a change made for one
// subtree does not leak to its siblings.
struct WalkCtx {
    int list = -1;
    int clip = -1;
    bool worldSpace = false;
};

}  // namespace

// Fills the walk depth first, parents before children, which is the drawing order within a canvas.
// The lists hold raw pointers, so they are good only until the scene next changes.
void EventSystem::BuildWalk(Walk& w) {
    w.Clear();
    int sequence = 0;
    std::function<void(Transform*, WalkCtx)> visit = [&](Transform* t, WalkCtx ctx) {
        GameObject* go = t->gameObject();
        // Returning here leaves out the whole subtree, not just this object.
        if (!go->activeSelf() || go->IsDestroyRequested()) return;
        if (Canvas* c = FindEnabled<Canvas>(go)) {
            // No list yet means no enabled canvas above. A nested canvas without overrideSorting
            // opens no list, so its graphics join the one already in use.
            const bool root = ctx.list < 0;
            if (root || c->overrideSorting()) {
                // Taken from the root alone: a nested canvas that overrides sorting keeps its
                // root's space whatever its own render mode says.
                if (root) ctx.worldSpace = c->renderMode() == RenderMode::WorldSpace;
                w.lists.push_back(Walk::List{c, c->sortingOrder(), sequence++, ctx.worldSpace, {}});
                ctx.list = int(w.lists.size()) - 1;
            }
        }
        if (ctx.list >= 0) {
            // Added before this object's own mask is pushed, so a mask clips its descendants but
            // not the graphic beside it.
            if (Graphic* g = FindEnabled<Graphic>(go))
                w.lists[size_t(ctx.list)].items.push_back(Walk::Item{g, ctx.clip});
            if (RectTransform* rt = go->rectTransform()) {
                if (FindEnabled<Mask>(go) || FindEnabled<RectMask2D>(go)) {
                    w.clips.push_back(Walk::Clip{rt, ctx.clip});
                    ctx.clip = int(w.clips.size()) - 1;
                }
            }
        }
        for (int i = 0; i < t->childCount(); ++i) visit(t->GetChild(i), ctx);
    };
    // The active scene goes first and gets the lower sequence numbers, so at equal sorting order
    // the persistent scene draws on top. HierarchyKey encodes the same rule.
    for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
        for (GameObject* root : s->GetRootGameObjects()) visit(root->transform(), WalkCtx{});
    // Sorts indices rather than the lists, which would drag their item vectors along. Lists with
    // sorting orders 5, 0, 5 give the order 1, 0, 2: lowest first, ties by walk sequence.
    w.order.resize(w.lists.size());
    for (size_t i = 0; i < w.order.size(); ++i) w.order[i] = i;
    std::stable_sort(w.order.begin(), w.order.end(), [&](size_t a, size_t b) {
        const auto &la = w.lists[a], &lb = w.lists[b];
        if (la.sortingOrder != lb.sortingOrder) return la.sortingOrder < lb.sortingOrder;
        return la.sequence < lb.sequence;
    });
}

// ------------------------------------------------------------------ raycasts

void EventSystem::RegisterGraphic(Graphic* g) {
    graphics_.push_back(g);
    targetsKnown_ = false;
}

void EventSystem::UnregisterGraphic(Graphic* g) {
    auto it = std::find(graphics_.begin(), graphics_.end(), g);
    if (it == graphics_.end()) return;
    *it = graphics_.back();
    graphics_.pop_back();
    targetsKnown_ = false;
}

// The graphics a raycast can hit, in the order of graphics_: those that are raycast targets,
// enabled and not being destroyed when the list was made. Either flag turning on moves a version
// on (the structure's or Graphic::RaycastTargetVersion), so the list holds every graphic that
// passes those tests now; the raycast tests them again.
void EventSystem::KnowTargets() {
    const uint64_t structure = GameObject::StructureVersion();
    const uint64_t flags = Graphic::RaycastTargetVersion();
    if (targetsKnown_ && targetsStructure_ == structure && targetsFlags_ == flags) return;
    targets_.clear();
    for (Graphic* g : graphics_)
        if (g->raycastTarget() && g->enabled() && !g->IsDestroyRequested()) targets_.push_back(g);
    targetsStructure_ = structure;
    targetsFlags_ = flags;
    targetsKnown_ = true;
}

namespace {

// An object's place in the hierarchy walk: the scene (active first), then the sibling index of
// each object from the root down. Comparing keys compares walk order (a parent comes before its
// children, which come before its later siblings).
void HierarchyKey(Engine& e, const GameObject* go, std::vector<int>& key) {
    // Indices are gathered from the object upwards and then reversed, so the scene flag, pushed
    // last, ends up first. The third child of the first root in the active scene gets {0, 0, 2}; a
    // child of that object extends the key, and a prefix compares as smaller, so the parent sorts
    // before it.
    key.clear();
    for (const Transform* t = go->transform(); t; t = t->parent())
        key.push_back(t->GetSiblingIndex());
    key.push_back(go->scene() == &e.persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
}

// What a component is to the raycaster's walk up from a hit. The classes are final, so the exact
// type tells; the answer is remembered per type (comparing the type_infos of two different types
// compares their names).
enum class UiKind : uint8_t { Other, Canvas, Group, Mask };
static_assert(std::is_final_v<Canvas> && std::is_final_v<CanvasGroup> && std::is_final_v<Mask> &&
              std::is_final_v<RectMask2D>);

UiKind UiKindOf(Component* c) {
    struct Slot {
        const std::type_info* type = nullptr;
        UiKind kind = UiKind::Other;
    };
    static thread_local Slot slots[64];
    const std::type_info* type = &typeid(*c);
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(type);
    Slot& s = slots[((a >> 4) ^ (a >> 10)) & 63];
    if (s.type != type) {
        s.type = type;
        s.kind = *type == typeid(Canvas)                                  ? UiKind::Canvas
                 : *type == typeid(CanvasGroup)                           ? UiKind::Group
                 : (*type == typeid(Mask) || *type == typeid(RectMask2D)) ? UiKind::Mask
                                                                          : UiKind::Other;
    }
    return s.kind;
}

}  // namespace

struct EventSystem::Candidate {
    Graphic* graphic;
    Canvas* canvas;
    std::vector<int> canvasKey, graphicKey;
};

struct EventSystem::RaycastScratch {
    std::vector<Graphic*> graphics;
    std::vector<Candidate> hits;
    size_t used = 0;  // hits[0, used) are this raycast's; the rest keep their buffers for reuse
};

// Fills scratch.hits[0, used) with the hits under `p`, topmost first (only the first is in place
// when `topOnly`).
void EventSystem::CollectHits(Vec2 p, RaycastScratch& scratch, bool topOnly) {
    scratch.used = 0;
    UpdateLayouts();
    SyncCanvases();
    KnowTargets();
    // Cheap tests on every graphic first; the canvas, groups and masks above only for hits. A
    // copy: the walk must not see the list change.
    scratch.graphics.assign(targets_.begin(), targets_.end());
    for (Graphic* g : scratch.graphics) {
        if (!g->raycastTarget() || !g->enabled() || g->IsDestroyRequested()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !g->gameObject()->activeInHierarchy() || !g->Raycast(p)) continue;
        Canvas* drawing = nullptr;
        Canvas* outermost = nullptr;
        bool blocked = false, groupsDone = false, clipped = false;
        for (const Transform* t = rt; t && !clipped; t = t->parent()) {
            const GameObject* o = t->gameObject();
            // One pass over the components: the first enabled canvas, the enabled groups, an
            // enabled mask.
            Canvas* canvasHere = nullptr;
            bool maskHere = false, stop = false;
            for (auto& comp : o->components()) {
                Component* k = comp.get();
                switch (UiKindOf(k)) {
                    case UiKind::Canvas:
                        if (auto* c = static_cast<Canvas*>(k);
                            !canvasHere && !k->IsDestroyRequested() && c->enabled())
                            canvasHere = c;
                        break;
                    case UiKind::Group:
                        if (auto* grp = static_cast<CanvasGroup*>(k);
                            !groupsDone && grp->enabled()) {
                            blocked = blocked || !grp->blocksRaycasts();
                            stop = stop || grp->ignoreParentGroups();
                        }
                        break;
                    case UiKind::Mask:
                        maskHere = maskHere || (!k->IsDestroyRequested() &&
                                                static_cast<Behaviour*>(k)->enabled());
                        break;
                    case UiKind::Other:
                        break;
                }
            }
            if (canvasHere) {
                if (!drawing && canvasHere->overrideSorting()) drawing = canvasHere;
                outermost = canvasHere;
            }
            if (!groupsDone) groupsDone = stop;
            if (t != rt && maskHere)
                clipped =
                    !RectTransformUtility::RectangleContainsScreenPoint(o->rectTransform(), p);
        }
        if (blocked || clipped || !outermost) continue;
        if (outermost->renderMode() == RenderMode::WorldSpace) continue;
        if (!drawing) drawing = outermost;
        GraphicRaycaster* rc = FindEnabled<GraphicRaycaster>(drawing->gameObject());
        if (!rc) continue;
        // Turned away: the element's z axis points at the viewer.
        if (rc->ignoreReversedGraphics() && rt->localToWorldMatrix().m[2][2] < 0) continue;
        if (scratch.used == scratch.hits.size()) scratch.hits.emplace_back();
        Candidate& c = scratch.hits[scratch.used++];
        c.graphic = g;
        c.canvas = drawing;
    }
    if (scratch.used < 2) return;
    // Hierarchy places only decide between several hits.
    for (size_t i = 0; i < scratch.used; ++i) {
        Candidate& c = scratch.hits[i];
        HierarchyKey(engine_, c.canvas->gameObject(), c.canvasKey);
        HierarchyKey(engine_, c.graphic->gameObject(), c.graphicKey);
    }
    auto above = [](const Candidate& a, const Candidate& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() > b.canvas->sortingOrder();
        if (a.canvasKey != b.canvasKey) return a.canvasKey > b.canvasKey;
        return a.graphicKey > b.graphicKey;
    };
    const auto begin = scratch.hits.begin(), end = begin + ptrdiff_t(scratch.used);
    if (topOnly) {
        // The topmost hit's object is the same whichever of several equal hits comes first:
        // equal keys mean the same object.
        std::iter_swap(begin, std::min_element(begin, end, above));
    } else {
        std::sort(begin, end, above);
    }
}

// A raycast inside another one (a layout rebuilt for it running game code) gets buffers of its
// own.
struct EventSystem::ScratchLease {
    EventSystem& es;
    std::unique_ptr<RaycastScratch> own;
    RaycastScratch* scratch;
    explicit ScratchLease(EventSystem& e) : es(e) {
        if (es.raycasting_) {
            own = std::make_unique<RaycastScratch>();
            scratch = own.get();
        } else {
            es.raycasting_ = true;
            scratch = es.scratch_.get();
        }
    }
    ~ScratchLease() {
        if (!own) es.raycasting_ = false;
    }
};

void EventSystem::RaycastAll(Vec2 p, std::vector<RaycastResult>& out) {
    out.clear();
    ScratchLease lease(*this);
    RaycastScratch& scratch = *lease.scratch;
    CollectHits(p, scratch, false);
    out.reserve(scratch.used);
    for (size_t i = 0; i < scratch.used; ++i) {
        const Candidate& c = scratch.hits[i];
        RaycastResult r;
        r.gameObject = c.graphic->gameObject();
        r.graphic = c.graphic;
        r.canvas = c.canvas;
        r.sortingOrder = c.canvas->sortingOrder();
        r.screenPosition = p;
        Vec3 world{p.x, p.y, 0};
        RectTransformUtility::ScreenPointToWorldPointInRectangle(c.graphic->rectTransform(), p,
                                                                 world);
        r.worldPosition = world;
        out.push_back(std::move(r));
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) {
    std::vector<RaycastResult> out;
    RaycastAll(p, out);
    return out;
}

GameObject* EventSystem::RaycastTop(Vec2 p) {
    ScratchLease lease(*this);
    RaycastScratch& scratch = *lease.scratch;
    CollectHits(p, scratch, true);
    return scratch.used == 0 ? nullptr : scratch.hits.front().graphic->gameObject();
}

// Produces one list per drawing canvas, bottom to top, with each graphic's clip chain reduced to a
// single rectangle. The order of steps matters: the corners read below depend on layouts and
// canvas placement.
void EventSystem::CollectDrawLists(std::vector<CanvasDrawList>& out) {
    out.clear();
    UpdateLayouts();
    SyncCanvases();
    Walk& w = *walk_;
    BuildWalk(w);
    for (size_t idx : w.order) {
        const Walk::List& list = w.lists[idx];
        CanvasDrawList d;
        d.canvas = list.canvas;
        d.sortingOrder = list.sortingOrder;
        d.worldSpace = list.worldSpace;
        d.items.reserve(list.items.size());
        for (const Walk::Item& item : list.items) {
            DrawItem di;
            di.graphic = item.graphic;
            // Follows the chain from the innermost mask outwards and intersects the rectangles.
            // The result does not depend on the order.
            for (int c = item.clip; c >= 0; c = w.clips[size_t(c)].parent) {
                Vec3 corners[4];
                w.clips[size_t(c)].rect->GetWorldCorners(corners);
                // Grows an upright box around the four corners, starting from the first with no
                // size. Corners spanning (10, 20) to (40, 50) give x 10, y 20, width 30, height
                // 30; a rotated mask gives the box that encloses it.
                Rect r{corners[0].x, corners[0].y, 0, 0};
                float x1 = r.x, y1 = r.y;
                for (auto& k : corners) {
                    r.x = std::min(r.x, k.x);
                    r.y = std::min(r.y, k.y);
                    x1 = std::max(x1, k.x);
                    y1 = std::max(y1, k.y);
                }
                r.width = x1 - r.x;
                r.height = y1 - r.y;
                if (!di.clipped) {
                    di.clipRect = r;
                    di.clipped = true;
                } else {
                    // Clips {0, 0, 100, 100} and {60, 40, 100, 100} meet in {60, 40, 40, 60}.
                    // Where they do not overlap the size is held at zero instead of going
                    // negative, and the item stays marked as clipped.
                    const float nx = std::max(di.clipRect.x, r.x),
                                ny = std::max(di.clipRect.y, r.y);
                    const float nx1 = std::min(di.clipRect.xMax(), r.xMax());
                    const float ny1 = std::min(di.clipRect.yMax(), r.yMax());
                    di.clipRect = {nx, ny, std::max(0.0f, nx1 - nx), std::max(0.0f, ny1 - ny)};
                }
            }
            d.items.push_back(di);
        }
        out.push_back(std::move(d));
    }
}

// ------------------------------------------------------------------ selection and clicks

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    // Selecting the current object again, or clearing an empty selection, sends no events.
    if (old == go) return;
    BaseEventData data;
    // Stored before the handlers run, so a deselect handler that asks for the selection sees the
    // new object.
    selected_ = go;
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect,
                                                 "OnDeselect");
    // The deselect handler may have selected something else or destroyed the object; the select
    // event is sent only if the choice still stands.
    if (go && selected_.get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect, "OnSelect");
}

namespace {
// Makes up the data of a single click at the centre of the target, for clicks that come from code
// and not from a touch. Without a RectTransform the position keeps its default.
PointerEventData ClickDataFor(GameObject* target) {
    PointerEventData d;
    if (target) {
        if (RectTransform* rt = target->rectTransform()) {
            d.position = d.pressPosition = RectTransformUtility::ScreenCenterOf(rt);
        }
    }
    d.pointerPress = d.rawPointerPress = d.pointerEnter = target;
    d.eligibleForClick = true;
    d.clickCount = 1;
    return d;
}
}  // namespace

bool EventSystem::ExecuteClick(GameObject* target, PointerEventData* data) {
    // Sends the click to this object alone, without looking for a handler further up;
    // ExecuteClickHierarchy does that search.
    if (!target) return false;
    PointerEventData local;
    if (!data) local = ClickDataFor(target);
    return ExecuteEvents::Execute<IPointerClickHandler>(
        target, data ? *data : local, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
}

GameObject* EventSystem::ExecuteClickHierarchy(GameObject* target, PointerEventData* data) {
    // The handler found is returned whether or not the click itself reported success; null means
    // that nothing took clicks.
    GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    if (!handler) return nullptr;
    ExecuteClick(handler, data);
    return handler;
}

// ------------------------------------------------------------------ pointer processing

void EventSystem::ResetPointers() {
    // Forgets pointers and selection without sending exit, up, end-drag or deselect events.
    // SetSelectedGameObject is bypassed for that reason.
    pointers_.clear();
    selected_ = nullptr;
}

std::shared_ptr<EventSystem::PointerState> EventSystem::StateFor(int pointerId) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return p;
    pointers_.push_back(std::make_shared<PointerState>());
    pointers_.back()->data.pointerId = pointerId;
    return pointers_.back();
}

void EventSystem::Process(Input& input) {
    UpdateLayouts();
    SyncCanvases();
    // A copy, because a handler may change the input while the touches are being worked through.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& t : touches) ProcessTouch(t, input.frameTime());
    // Pointers whose touch is gone without an end (the input was reset): forget them quietly.
    std::erase_if(pointers_, [&](const std::shared_ptr<PointerState>& p) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == p->data.pointerId; });
    });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // Moves the pointer to a new object, or off everything when newEnter is null. Objects above
    // both the old and the new place get no event: going from A/B/C to A/D exits C and B and
    // enters D, while A stays entered.
    GameObject* oldEnter = data.pointerEnter.get();
    // Also taken when the old object has been destroyed: what is left in `hovered` is exited, and
    // the new chain is then entered from the start.
    if (!newEnter || !oldEnter) {
        // `hovered` runs from the outermost object to the innermost: exits go innermost first.
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* g = it->get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    g, data, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    // The nearest common ancestor stays entered.
    Transform* common = nullptr;
    // The climb from the old object stops at the first ancestor that also holds the new one. With
    // none in common, both chains run to their roots.
    if (oldEnter) {
        for (Transform* a = oldEnter->transform(); a && !common; a = a->parent())
            if (newEnter->transform()->IsChildOf(a)) common = a;
        for (Transform* t = oldEnter->transform(); t && t != common; t = t->parent()) {
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                g, data, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
            std::erase_if(data.hovered,
                          [g](const Ref<GameObject>& r) { return !r || r.get() == g; });
        }
    }
    data.pointerEnter = newEnter;
    std::vector<GameObject*> chain;
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent())
        chain.push_back(t->gameObject());
    for (GameObject* g : chain)
        ExecuteEvents::Execute<IPointerEnterHandler>(g, data, &IPointerEnterHandler::OnPointerEnter,
                                                     "OnPointerEnter");
    // The chain was gathered innermost first, so it is appended backwards to keep `hovered`
    // running from outermost to innermost, as the exits above rely on.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) data.hovered.push_back(*it);
}

// Starts a drag once the pointer has moved far enough, then reports its movement. Called for moves
// and for the release, so a drag can still begin on the last event of a touch.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const Vec2 d = data.position - data.pressPosition;
        // Compares squared lengths to avoid a square root: a move of (3, 4) counts as 25. The
        // distance is measured from the press, so slow movement adds up across frames.
        const bool beyond = d.x * d.x + d.y * d.y >= kPixelDragThreshold * kPixelDragThreshold;
        if (!data.useDragThreshold || beyond) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag,
                                                      "OnBeginDrag");
            // Set after the begin handler, which therefore still sees dragging as false.
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Once dragging, the pressed object (a button inside a scroll view) is released unclicked.
    GameObject* press = data.pointerPress.get();
    // Clearing the press here keeps ProcessTouch from sending a second up event or a click. An
    // object that is both pressed and dragged keeps its press, and can still be clicked if the
    // finger lifts over it.
    if (press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp,
                                                  "OnPointerUp");
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // A finger held still during a drag sends no drag events.
    if (data.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::ProcessTouch(const Touch& t, double now) {
    // Held for the whole call: a handler may reset the pointers.
    const std::shared_ptr<PointerState> state = StateFor(t.fingerId);
    PointerEventData& data = state->data;
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    data.position = t.position;
    // A new touch has no earlier position to measure from, so its first delta is zero.
    data.delta = pressed ? Vec2{} : t.deltaPosition;
    data.button = PointerButton::Left;
    data.used = false;
    std::vector<RaycastResult> hits;
    RaycastAll(t.position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* current = data.pointerCurrentRaycast.gameObject.get();

    if (pressed) {
        data.eligibleForClick = true;
        data.dragging = false;
        // Restored before the potential-drag event below, whose handler may switch it off to make
        // the drag start on the next event without the threshold.
        data.useDragThreshold = true;
        data.pressPosition = t.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Pressing anything but the selection clears it; a control that takes the selection
        // (an input field) selects itself in its down handler.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.get())
            SetSelectedGameObject(nullptr);
        // Enter events come before the down event, so a down handler finds its object already
        // entered.
        HandlePointerExitAndEnter(data, current);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, data, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
        // An object that takes clicks but not presses still has to count as pressed, or the
        // release would find nothing to click.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        if (newPressed && newPressed == data.lastPress.get() &&
            now - data.clickTime < kMultiClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.lastPress = newPressed;
        data.pointerPress = newPressed;
        // The object actually hit, while pointerPress may be an ancestor: for a label inside a
        // button, this is the label and pointerPress the button.
        data.rawPointerPress = current;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = data.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                "OnInitializePotentialDrag");
        // A press never drags in the same call; dragging begins with a later event of the touch.
        return;
    }

    if (!released) {
        HandlePointerExitAndEnter(data, current);
        ProcessDrag(data);
        return;
    }

    // Going up (or cancelled): the drag first moves to the final position.
    HandlePointerExitAndEnter(data, current);
    ProcessDrag(data);
    if (GameObject* press = data.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp,
                                                  "OnPointerUp");
    // Looked up from where the finger lifts. A click needs this to be the object that was pressed,
    // so sliding off a button before letting go cancels it.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // Read again because the up handler may have destroyed the object.
    GameObject* press = data.pointerPress.get();
    // A click and a drop exclude each other, the click going first. A cancelled touch gets
    // neither, though its up and end-drag events are still sent.
    if (t.phase == TouchPhase::Ended && press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, data, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    } else if (t.phase == TouchPhase::Ended && data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, &IDropHandler::OnDrop,
                                                      "OnDrop");
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // Comes after the drop, so the dragged object's end handler can act on what the drop target
    // did.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag,
                                                "OnEndDrag");
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger hovers over nothing, so whatever is still entered is exited.
    HandlePointerExitAndEnter(data, nullptr);
}

}  // namespace eng
