// ObjectBuilder: turns checked object-tree descriptions (SceneFile.h) into game objects.
//
// Building runs in three steps, so that no life-cycle hook sees a half-built tree:
//   1. the objects are created with building held (GameObject::SetBuilding): components are
//      created by type name through ComponentRegistry and read their fields (Deserialize);
//   2. the references the components asked for (FieldReader::ReadRef, BuildContext::AfterBuild)
//      are resolved, in the order they were asked for;
//   3. the tree is activated (GameObject::ActivateTree): Awake / OnEnable run, parent first.
// Problems inside a file that was accepted (an unknown component type, a field of the wrong
// type, a reference that does not resolve, a nested prefab that cannot be loaded) are logged as
// "<file>: <object path>: <field>: <message>" and skipped; the rest is built.
//
// Reference paths (see Serialization.h), resolved from the referring component's object:
//   "Model/Top"      a child path below it;  "."  the object itself;
//   "/A/B"           first "A/B" below the root of the file the component comes from, then the
//                    file's root itself when it is named "A", then a root object named "A" of the
//                    tree being built, of the active scene and of the persistent scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/SceneFile.h"

namespace eng {

class Engine;
class GameObject;
class Transform;

class ObjectBuilder {
  public:
    explicit ObjectBuilder(Engine& engine) : engine_(engine) {}

    // Builds an instance of `prefab` as the last child of `parent` (nullptr: a root of the
    // active scene), with the file's local position, rotation and scale, and activates it.
    // `active` overrides the root's active flag before activation (the pool builds parked
    // instances inactive, so their hooks first run when they are taken).
    GameObject* Instantiate(const Prefab& prefab, Transform* parent,
                            std::optional<bool> active = std::nullopt);
    // The same for a loaded prefab: what its components derive from its nodes (the meshes they
    // describe) is kept with it, so later instances take it as it is.
    GameObject* Instantiate(const PrefabPtr& prefab, Transform* parent,
                            std::optional<bool> active = std::nullopt);

    // Builds every root of `scene` into the active scene, then activates them in file order.
    std::vector<GameObject*> BuildScene(const SceneFile& scene);

  private:
    GameObject* Build(const Prefab& prefab, const PrefabPtr& owner, Transform* parent,
                      std::optional<bool> active);
    Engine& engine_;
};

}  // namespace eng
