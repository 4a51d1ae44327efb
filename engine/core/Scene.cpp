#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->IsDestroyRequested()) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::shared_ptr<GameObject> go, int index) {
    go->scene_ = this;
    if (index < 0 || index >= int(roots_.size())) {
        roots_.push_back(std::move(go));
    } else {
        roots_.insert(roots_.begin() + index, std::move(go));
    }
}

std::shared_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == go) {
            std::shared_ptr<GameObject> out = std::move(*it);
            roots_.erase(it);
            out->scene_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

int Scene::IndexOfRoot(const GameObject* go) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == go) return int(i);
    return -1;
}

void Scene::MoveRoot(GameObject* go, int index) {
    auto keep = TakeRoot(go);
    if (keep) AddRoot(std::move(keep), index);
}

void Scene::DestroyAll() {
    // Hooks first (children first within each root), then release everything at once. Hooks may
    // create new roots; those are destroyed in the next round.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<std::shared_ptr<GameObject>> roots;
        roots.swap(roots_);
        // A later root's hooks may hang objects under a root whose hooks already ran: walk the
        // roots again until a pass finds nothing new, so those get their hooks too.
        for (int pass = 0; pass < 8; ++pass) {
            bool ran = false;
            for (auto it = roots.rbegin(); it != roots.rend(); ++it)
                ran = (*it)->RunDestroyHooks() || ran;
            if (!ran) break;
        }
        for (auto& r : roots) r->scene_ = nullptr;
    }
    roots_.clear();
}

}  // namespace eng
