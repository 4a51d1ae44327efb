/*
 * Runs delayed callbacks as coroutines on this component, and offers static helpers for weighted
 * draws, switching children on or off and mapping world points onto the interface plane. Timed
 * actions given an originator are also recorded in owned_, which StopActionsOf walks; the other
 * DoAction overloads keep no handle, so StopActionsOf cannot reach them. The GetUIPos overloads go
 * from world point to screen point through a camera, then onto the cached InterfacePlane
 * rectangle. CaptureUIView stores a pose that a later GetUIPos can project through in place of the
 * live one.
 */
#include "core/ToolManager.h"

#include <algorithm>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void ToolManager::DoAction(float seconds, std::function<void()> action) {
    StartCoroutine(IDoAction(seconds, std::move(action)));
}

void ToolManager::DoAction(float seconds, eng::Object* originator, std::function<void()> action) {
    eng::Ref<eng::Object> ref(originator);
    // The wait runs its full time even if the originator dies; the handle is tested only when the
    // action is due. A null originator counts as a destroyed one, so its action is skipped.
    eng::RoutineHandle routine =
        StartCoroutine(IDoAction(seconds, [ref, action = std::move(action)] {
            if (ref && action) action();
        }));
    eng::RoutineRunner& runner = eng::Engine::Current().routines();
    // A routine that ends does not touch owned_, so without this pruning the list would gain an
    // entry with each call.
    std::erase_if(owned_, [&](const OwnedAction& a) {
        return !a.originator || !runner.IsRunning(a.routine);
    });
    if (routine) owned_.push_back({ref, routine});
}

void ToolManager::StopActionsOf(const eng::Scene* scene) {
    std::erase_if(owned_, [&](const OwnedAction& a) {
        eng::Object* o = a.originator.get();
        eng::GameObject* go = dynamic_cast<eng::GameObject*>(o);
        if (auto* c = dynamic_cast<eng::Component*>(o)) go = c->gameObject();
        // Keeps an entry only while its originator lives and is not in the given scene. A
        // component is judged by its game object's scene.
        if (o && (!go || go->scene() != scene)) return false;
        StopCoroutine(a.routine);
        return true;
    });
}

void ToolManager::DoAction(std::function<void()> action) {
    StartCoroutine(INextFrame(std::move(action)));
}

// The action is taken by value so that the coroutine's frame owns it across the wait; a reference
// could dangle by the time it resumes.
eng::Routine ToolManager::IDoAction(float seconds, std::function<void()> action) {
    co_await eng::WaitForSeconds(seconds);
    if (action) action();
}

eng::Routine ToolManager::INextFrame(std::function<void()> action) {
    co_await eng::NextFrame{};
    if (action) action();
}

int32_t ToolManager::GetIndexByWeight(const std::vector<int32_t>& weights) {
    // Summed in 64 bits: many large weights must not wrap around.
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    int64_t r = 0;
    // The distribution needs its lower bound not above its upper one. With all weights 0, r stays
    // 0, t < r fails throughout and the result is -1.
    if (sum >= 1) {
        std::uniform_int_distribution<int64_t> dist(1, sum);
        r = dist(eng::Engine::Current().random().generator());
    }
    int64_t t = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Index i owns the draws from t + 1 to t + weights[i]. For weights {2, 0, 3}, r is 1 to 5:
        // 1 and 2 give index 0, 3 to 5 give index 2, and the zero weight has an empty range.
        if (t < r && t + weights[i] >= r) {
            eng::Log::Debug(r, "--", i);
            return int32_t(i);
        }
        t += weights[i];
    }
    eng::Log::Debug(r, "--", -1);
    return -1;
}

std::vector<int32_t> ToolManager::GetIndexByWeight(int n, std::vector<int32_t>& weights) {
    std::vector<int32_t> picks;
    // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    size_t count = std::min(size_t(std::max(n, 0)), weights.size());
    for (size_t k = 0; k < count; ++k) {
        int32_t i = GetIndexByWeight(weights);
        if (i < 0) {
            eng::Log::Error("ToolManager.GetIndexByWeight: only ", picks.size(), " of ", count,
                            " picks had a positive weight left");
            break;
        }
        picks.push_back(i);
        // This changes the caller's vector, so pass a copy if the weights are needed again. With
        // {5, 0, 5} and n = 3, two picks succeed and the third finds a sum of 0.
        weights[size_t(i)] = 0;
    }
    return picks;
}

void ToolManager::SetAllChildActiveState(eng::Transform* parent, bool isActive,
                                         const std::vector<int>& indices) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        bool listed = std::find(indices.begin(), indices.end(), i) != indices.end();
        parent->GetChild(i)->gameObject()->SetActive(listed != isActive);
    }
}

void ToolManager::SetAllChildActiveState(eng::Transform* parent, bool isActive,
                                         const std::vector<std::string>& names) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        eng::GameObject* child = parent->GetChild(i)->gameObject();
        bool listed = std::find(names.begin(), names.end(), child->name()) != names.end();
        child->SetActive(listed != isActive);
    }
}

namespace {

// The interface root's rectangle ("UIRoot/Root"). The camera's moves place the height markers
// through it on every frame, so it is looked up again only when objects came, went or moved
// since the last lookup (or in another engine).
eng::RectTransform* InterfacePlane() {
    struct Cache {
        const eng::Engine* engine = nullptr;
        uint64_t structure = 0;
        eng::Ref<eng::RectTransform> rect;
    };
    static Cache cache;
    eng::Engine& e = eng::Engine::Current();
    // A failed lookup is cached as well: the result stays null, and callers fall back to screen
    // points, until the structure version or the engine changes.
    if (cache.engine != &e || cache.structure != eng::GameObject::StructureVersion()) {
        eng::GameObject* ui = e.FindRootObject("UIRoot");
        eng::Transform* root = ui ? ui->transform()->Find("Root") : nullptr;
        cache.rect = eng::RectTransform::From(root);
        cache.engine = &e;
        cache.structure = eng::GameObject::StructureVersion();
    }
    return cache.rect.get();
}

}  // namespace

eng::Vec3 ToolManager::GetUIPos(eng::Vec3 world) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return world;
    eng::Vec3 screen = cam->WorldToScreenPoint(world);
    eng::RectTransform* rect = InterfacePlane();
    eng::Vec3 onPlane;
    if (rect && eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    rect, {screen.x, screen.y}, onPlane))
        return onPlane;
    return screen;
}

namespace {

// The view matrix is a parameter so that live and captured poses share this loop, while the
// remaining camera settings are read from cam as it is now.
void Project(const eng::Camera& cam, const eng::Mat4& view, const eng::Vec3* world, eng::Vec3* out,
             size_t n) {
    eng::RectTransform* rect = InterfacePlane();
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec3 screen = cam.WorldToScreenPoint(world[i], view);
        eng::Vec3 onPlane;
        out[i] = rect && eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                             rect, {screen.x, screen.y}, onPlane)
                     ? onPlane
                     : screen;
    }
}

}  // namespace

void ToolManager::GetUIPos(const eng::Vec3* world, eng::Vec3* out, size_t n) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        std::copy(world, world + n, out);
        return;
    }
    Project(*cam, cam->worldToCameraMatrix(), world, out, n);
}

void ToolManager::CaptureUIView(eng::Camera* cam, UIView& view) {
    if (view.camera.get() != cam) view.camera = cam;
    // The old pose stays in the view, but the emptied handle makes GetUIPos copy the points
    // through unchanged.
    if (!cam) return;
    const eng::Transform* t = cam->transform();
    view.position = t->position();
    view.rotation = t->rotation();
}

void ToolManager::GetUIPos(const UIView& view, const eng::Vec3* world, eng::Vec3* out, size_t n) {
    const eng::Camera* cam = view.camera.get();
    if (!cam) {
        std::copy(world, world + n, out);
        return;
    }
    Project(*cam, eng::Camera::ViewMatrix(view.position, view.rotation), world, out, n);
}
