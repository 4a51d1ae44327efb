#include "engine/core/GameObject.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace eng {

GameObject::GameObject(const std::string& name) : name_(name) {}

GameObject::~GameObject() {
    // Normally every component was detached by the destroy hooks. One that was not (added to the
    // subtree after its hooks had settled) still leaves its subsystems here, so no registry keeps
    // a pointer to it.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) Detach(**it);
    // Components in reverse order; the transform, added first, goes last and takes the children.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::Detach(Component& c) {
    if (c.detached_) return;
    // Set before OnDetached, so a call that comes back here for the same component returns at
    // once. The hooks, component removal and the destructor can all reach one component.
    c.detached_ = true;
    StructureChanged();
    c.OnDetached();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool rect) {
    auto go = std::make_shared<GameObject>(name);
    GameObject* raw = go.get();
    // Room for the transform and the few components most objects get, in one allocation.
    raw->components_.reserve(4);
    if (rect) {
        raw->transform_ = raw->AddComponent<RectTransform>();
    } else {
        raw->transform_ = raw->AddComponent<Transform>();
    }
    if (parent) {
        raw->transform_->parent_ = parent;
        ActivityChanged();
        parent->children_.push_back(std::move(go));
        parent->OnChildrenChanged();
        raw->building_ = parent->gameObject()->IsBuilding();
    } else {
        Engine::Current().activeScene().AddRoot(std::move(go));
    }
    raw->activated_ = !raw->building_ && raw->activeInHierarchy();
    raw->transform_->MarkDirty();
    StructureChanged();
    return raw;
}

void GameObject::UseRectTransform() {
    if (RectTransform::From(transform_)) return;
    auto rt = std::make_shared<RectTransform>();
    Transform* old = transform_;
    rt->gameObject_ = this;
    rt->localPosition_ = old->localPosition();
    rt->localRotation_ = old->localRotation();
    rt->localScale_ = old->localScale();
    rt->parent_ = old->parent_;
    rt->children_ = std::move(old->children_);
    for (auto& c : rt->children_) c->transform_->parent_ = rt.get();
    for (auto& c : components_) {
        if (c.get() == old) {
            Detach(*c);
            c = rt;
            break;
        }
    }
    transform_ = rt.get();
    StructureChanged();
    ActivityChanged();
    rt->OnAttached();
    rt->MarkDirty();
}

RectTransform* GameObject::rectTransform() const {
    return RectTransform::From(transform_);
}

Scene* GameObject::scene() const {
    const Transform* r = transform_->root();
    return r->gameObject()->scene_;
}

bool GameObject::ActiveInHierarchyUncached() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

// Asked many times a frame (every update, routine and animator checks its object): the answer is
// kept until an object is activated or deactivated or a parent changes anywhere.
bool GameObject::activeInHierarchy() const {
    // activityVersion_ starts at 1 and activeSeen_ at 0, so the first call computes the answer.
    if (activeSeen_ != activityVersion_) {
        activeCached_ = ActiveInHierarchyUncached();
        activeSeen_ = activityVersion_;
    }
    return activeCached_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ActivityChanged();
    SyncActivation(activeInHierarchy());
}

void GameObject::PropagateActivation(bool nowActive) {
    activated_ = nowActive;
    // Snapshots keep the walk safe when a hook changes the hierarchy or the components. A child
    // a hook moves away before the walk reaches it is walked by the move itself when its state
    // there is not the one it had (see activated_). When a hook changes this object's state back,
    // the walk that change started has done this subtree and this one stops.
    std::vector<std::shared_ptr<Component>> comps = components_;
    std::vector<std::shared_ptr<GameObject>> kids = transform_->children_;
    if (nowActive) {
        // A dying object wakes none of its behaviours; a child hung under it after its
        // destruction was requested is not dying itself, and is still walked.
        for (auto& c : comps) {
            if (auto* b = AsBehaviour(c.get())) {
                if (!activeInHierarchy()) return;
                if (destroyRequested_) break;
                b->HandleBecameActive();
            }
        }
        for (auto& k : kids)
            if (k->activeSelf_ && k->transform_->parent_ == transform_ && activeInHierarchy())
                k->PropagateActivation(true);
    } else {
        for (auto& k : kids) {
            if (activated_) return;
            if ((k->activeSelf_ || k->activated_) && k->transform_->parent_ == transform_)
                k->PropagateActivation(false);
        }
        for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
            if (auto* b = AsBehaviour(it->get())) {
                if (activated_) return;
                b->HandleBecameInactive();
            }
        }
    }
}

void GameObject::ActivateTree() {
    building_ = false;
    // The flags are cleared through the whole subtree before the first hook runs, so a component
    // that a hook adds is activated by Attach straight away.
    for (auto& k : transform_->children_) k->SetBuildingRecursive(false);
    if (activeInHierarchy()) PropagateActivation(true);
}

void GameObject::Reserve(size_t n, size_t children) {
    components_.reserve(n);
    transform_->children_.reserve(children);
}

void GameObject::SetBuildingRecursive(bool b) {
    building_ = b;
    for (auto& k : transform_->children_) k->SetBuildingRecursive(b);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    StructureChanged();
    raw->OnAttached();
    if (auto* b = AsBehaviour(raw)) {
        if (!building_ && !destroyRequested_ && activeInHierarchy()) b->HandleBecameActive();
    }
}

void GameObject::VisitTree(bool includeInactive,
                           const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeSelf_) return;
    // False ends the descent below this object, but its siblings are still visited. A search must
    // therefore remember that it has finished, as GetComponentInChildren does.
    if (!fn(*this)) return;
    for (auto& k : transform_->children_) {
        k->VisitTree(includeInactive, fn);
    }
}

void GameObject::SendMessage(const std::string& method, const std::string& argument) {
    std::vector<std::shared_ptr<Component>> comps = components_;
    for (auto& c : comps) {
        auto* b = AsBehaviour(c.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            b->OnMessage(method, argument);
        } catch (const std::exception& e) {
            Log::Error("Exception in OnMessage(", method, ") of ", transform_->GetPath(), ": ",
                       e.what());
        } catch (...) {
            Log::Error("Exception in OnMessage(", method, ") of ", transform_->GetPath());
        }
    }
}

void GameObject::Destroy(Object* obj) {
    StructureChanged();
    if (!obj || obj->destroyRequested_) return;
    Engine* e = Engine::TryCurrent();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Marks the whole subtree now, so a later Destroy of a child or component in it is ignored
        // as a repeat.
        go->MarkDestroyRequested();
    } else {
        obj->destroyRequested_ = true;
    }
    if (e) e->RequestDestroy(obj);
}

void GameObject::MarkDestroyRequested() {
    destroyRequested_ = true;
    for (auto& c : components_) c->destroyRequested_ = true;
    for (auto& k : transform_->children_) k->MarkDestroyRequested();
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    GameObject* go = root->gameObject();
    Engine& e = Engine::Current();
    if (go->scene_ == &e.persistentScene()) return;
    if (go != obj)
        Log::Debug("DontDestroyOnLoad only works for root objects; keeping the root ", go->name());
    if (go->scene_) {
        // `keep` holds the object between leaving one scene and joining the other.
        auto keep = go->scene_->TakeRoot(go);
        if (keep) e.persistentScene().AddRoot(std::move(keep));
    }
}

bool GameObject::RunDestroyHooks() {
    destroyRequested_ = true;
    bool ran = false;
    std::vector<std::shared_ptr<GameObject>> kids = transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->transform_->parent_ == transform_) ran = (*it)->RunDestroyHooks() || ran;
    std::vector<std::shared_ptr<Component>> comps = components_;
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        Component* c = it->get();
        if (c->detached_ || c->gameObject_ != this) continue;
        ran = true;
        c->destroyRequested_ = true;
        if (auto* b = AsBehaviour(c)) b->RunDestroyHooks();
        Detach(*c);
    }
    return ran;
}

void GameObject::RunDestroyHooksUntilSettled() {
    // A quiet subtree takes two rounds: the first detaches at least the transform and returns
    // true, the second finds nothing. The limit stops hooks that keep adding objects from looping
    // forever.
    for (int round = 0; round < 8; ++round)
        if (!RunDestroyHooks()) return;
}

void GameObject::DestroyNow() {
    // The hooks run while the object is still linked, so they can reach its parent and scene.
    RunDestroyHooksUntilSettled();
    std::shared_ptr<GameObject> self;
    transform_->DetachFromParentList(self);
    // `self` goes out of scope here: the subtree is released.
}

void GameObject::RemoveComponentNow(Component* c) {
    if (c == transform_) return;  // a transform goes only with its object
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    std::shared_ptr<Component> keep = *it;
    c->destroyRequested_ = true;
    if (auto* b = AsBehaviour(c)) b->RunDestroyHooks();
    Detach(*c);
    it =
        std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace eng
