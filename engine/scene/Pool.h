// Pool: reuses instances of named templates (prefabs) instead of building and destroying them.
//
// Data file: {"type": "Pool", "templates": ["Effects/ClickEffect",
//                                           {"name": "Coin", "prefab": "UI/MoneyIcon", "preload":
//                                           5}]}
// A template given as a path is named after its last segment ("ClickEffect"); "preload"
// instances are built (inactive, parked) when the pool wakes.
//
// Spawn(name, parent) takes a parked instance of the template, or builds a new one, moves it
// under `parent` (the pool's own object when null) with the template's local position, rotation
// and scale (the world position is not kept: callers place it afterwards), then activates it, so
// OnEnable of its behaviours runs on every spawn. Despawn(transform) deactivates the instance
// (OnDisable runs) and parks it, inactive, under the pool's object.
//
// An instance destroyed by someone else (for example with the panel it was spawned under) is
// dropped from the pool. When a template gets another prefab, its parked instances are destroyed
// and those still out are destroyed when they are returned. An unknown template name, or a template
// whose prefab cannot be loaded, returns null and is logged once.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

struct Prefab;

class Pool : public Behaviour {
  public:
    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Adds (or replaces) a template. Preloaded instances are built at once when the pool is awake,
    // otherwise when it wakes.
    void AddTemplate(const std::string& name, const std::string& prefabPath, int preload = 0);
    bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }

    Transform* Spawn(const std::string& name, Transform* parent = nullptr);
    // Returns an instance to the pool. An object this pool did not spawn is reported and left
    // alone; an instance already parked is ignored.
    void Despawn(Transform* instance);
    // True when `instance` was spawned by this pool and not returned since.
    bool IsSpawned(const Transform* instance) const;

    int spawnedCount(const std::string& name);
    int parkedCount(const std::string& name);

  private:
    struct Instance {
        Ref<GameObject> object;
        uint64_t id = 0;
        uint32_t generation = 0;  // the template's generation it was built from
    };
    struct Template {
        std::string prefabPath;
        int preload = 0;
        std::shared_ptr<const Prefab> prefab;
        bool loadTried = false;
        bool hasPose = false;  // the local pose below, taken from the first instance built
        Vec3 localPosition;
        Quat localRotation;
        Vec3 localScale{1, 1, 1};
        std::vector<Instance> parked;
        std::vector<Instance> spawned;
        uint32_t generation = 0;  // counts prefab changes: older instances are not reused
    };
    GameObject* Build(const std::string& name, Template& t);
    // Drops instances that were destroyed elsewhere.
    void Prune(Template& t);
    void Preload(const std::string& name, Template& t);

    std::map<std::string, Template> templates_;
    std::map<uint64_t, std::string> owner_;  // instance id -> template name
    std::set<std::string> reported_;
};

}  // namespace eng
