// Scene: a named set of root game objects. The engine has one active scene (replaced on every
// scene load) and one persistent scene that holds the objects kept across loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
  public:
    explicit Scene(std::string name, bool persistent = false)
        : name_(std::move(name)), persistent_(persistent) {}
    ~Scene();

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return int(roots_.size()); }
    // The first root object with that name, or nullptr.
    GameObject* FindRoot(const std::string& name) const;

    // --- used by the engine
    void AddRoot(std::shared_ptr<GameObject> go, int index = -1);
    std::shared_ptr<GameObject> TakeRoot(GameObject* go);
    int IndexOfRoot(const GameObject* go) const;
    void MoveRoot(GameObject* go, int index);
    // Destroys every root (and so every object) of the scene now: OnDisable and OnDestroy run.
    void DestroyAll();

  private:
    std::string name_;
    bool persistent_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace eng
