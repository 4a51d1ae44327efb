// Building components from data files (scenes, panel layouts, pooled templates).
//
// A file names components by type ("Image", "MainPanel") and gives their fields as JSON:
//
//   {"name": "Sell", "rect": {...}, "components": [
//       {"type": "Image", "sprite": "UI/ButtonGreen", "color": "#FFFFFFFF"},
//       {"type": "Button"}]}
//
// Each component class is registered once under its name (ENG_REGISTER_COMPONENT) and reads its
// own fields in Deserialize(FieldReader&). Fields a component does not read are ignored. A field
// of the wrong type is reported as one error line naming the file, the object path and the field,
// and the component keeps its default for it.
//
// References to other objects are child paths, resolved after the whole file is built:
//   "Model/Top"   below the component's own object;
//   "."           the component's own object;
//   "/Root/Close" from the file's root object (for a scene: "/<root object name>/...").
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

using Json = nlohmann::json;

struct MeshCheck;

// What the builder of one file offers to the components it builds.
class BuildContext {
  public:
    virtual ~BuildContext() = default;
    // The file being built, for messages ("content/ui/MainPanel.json").
    virtual const std::string& file() const = 0;
    // Reports a problem: "<file>: <object path>: <field>: <message>".
    virtual void Error(const Component& c, const std::string& field,
                       const std::string& message) = 0;
    // Runs `fn` once the whole tree is built (before any Awake).
    virtual void AfterBuild(std::function<void()> fn) = 0;
    // Resolves a reference path (see above) from `from`'s object; nullptr when it does not.
    virtual Transform* ResolvePath(const Component& from, const std::string& path) = 0;
    // A slot for a value derived from `node` (a part of a document being built) as `kind`: kept
    // while this build runs, and for a loaded prefab's nodes as long as the prefab stays loaded,
    // so every instance of a prefab derives it once. The value must depend on the node's content
    // alone. Null when the context keeps none.
    virtual std::shared_ptr<const void>* Derived(const Json* node, const std::string& kind) {
        (void)node;
        (void)kind;
        return nullptr;
    }
    // What keeps the documents being built alive (a loaded prefab), so that a derived value may
    // point into them instead of copying a node; null when they only last as long as the build.
    virtual std::shared_ptr<const void> DocumentOwner() const { return nullptr; }
    // The check of the inline mesh description `node` made when its document was read, or null
    // when none was made.
    virtual const MeshCheck* CheckedMesh(const Json* node) const {
        (void)node;
        return nullptr;
    }
};

class FieldReader {
  public:
    FieldReader(const Json& fields, BuildContext& ctx, Component& owner)
        : fields_(fields), ctx_(ctx), owner_(owner) {}

    bool Has(const char* key) const { return fields_.is_object() && fields_.contains(key); }
    const Json& fields() const { return fields_; }
    BuildContext& context() { return ctx_; }
    Component& owner() { return owner_; }
    void Error(const std::string& field, const std::string& message) {
        ctx_.Error(owner_, field, message);
    }

    // Each Read leaves `out` unchanged when the field is absent; reports and leaves it unchanged
    // when the field has the wrong type. Returns true when a value was read.
    bool Read(const char* key, bool& out);
    bool Read(const char* key, int& out);
    bool Read(const char* key, float& out);
    bool Read(const char* key, double& out);
    bool Read(const char* key, std::string& out);
    bool Read(const char* key, Vec2& out);   // [x, y]
    bool Read(const char* key, Vec3& out);   // [x, y, z]
    bool Read(const char* key, Quat& out);   // Euler angles in degrees [x, y, z]
    bool Read(const char* key, Color& out);  // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1
    bool Read(const char* key, std::vector<int>& out);
    bool Read(const char* key, std::vector<float>& out);
    bool Read(const char* key, std::vector<std::string>& out);
    // An enumeration given by name; `names` maps each accepted name to its value.
    bool ReadEnum(const char* key, int& out,
                  std::initializer_list<std::pair<const char*, int>> names);
    template <class E>
    bool ReadEnum(const char* key, E& out,
                  std::initializer_list<std::pair<const char*, int>> names) {
        int v = int(out);
        bool ok = ReadEnum(key, v, names);
        if (ok) out = E(v);
        return ok;
    }

    // A reference to an object (given as a path) or to a component of type T on it, filled in
    // after the whole file is built. A path that does not resolve, or an object without a T, is
    // reported and leaves the reference empty.
    template <class T>
    void ReadRef(const char* key, Ref<T>& out) {
        if (!Has(key)) return;
        const Json& v = fields_[key];
        if (!v.is_string()) {
            Error(key, "expected a path");
            return;
        }
        std::string path = v.get<std::string>();
        Component* owner = &owner_;
        BuildContext* ctx = &ctx_;
        std::string field = key;
        Ref<T>* target = &out;
        Ref<Component> ownerRef = owner;
        ctx_.AfterBuild([=] {
            if (!ownerRef) return;
            *target = ResolveAs<T>(*ctx, *owner, field, path);
        });
    }
    template <class T>
    void ReadRefList(const char* key, std::vector<Ref<T>>& out) {
        if (!Has(key)) return;
        const Json& v = fields_[key];
        if (!v.is_array()) {
            Error(key, "expected a list of paths");
            return;
        }
        std::vector<std::string> paths;
        for (auto& e : v) paths.push_back(e.is_string() ? e.get<std::string>() : std::string());
        Component* owner = &owner_;
        BuildContext* ctx = &ctx_;
        std::string field = key;
        std::vector<Ref<T>>* target = &out;
        Ref<Component> ownerRef = owner;
        ctx_.AfterBuild([=] {
            if (!ownerRef) return;
            target->clear();
            for (auto& p : paths) target->push_back(ResolveAs<T>(*ctx, *owner, field, p));
        });
    }

    // The field's value, or nullptr when it is absent (or the fields are not an object).
    const Json* Find(const char* key) const {
        if (!fields_.is_object()) return nullptr;
        auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : &*it;
    }

  private:
    template <class T>
    static T* ResolveAs(BuildContext& ctx, Component& owner, const std::string& field,
                        const std::string& path) {
        Transform* t = ctx.ResolvePath(owner, path);
        if (!t) {
            ctx.Error(owner, field, "path '" + path + "' does not resolve");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return t->gameObject();
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* r = dynamic_cast<T*>(t)) return r;
            ctx.Error(owner, field, "'" + path + "' is not of the expected kind");
            return nullptr;
        } else {
            T* c = t->gameObject()->template GetComponent<T>();
            if (!c) ctx.Error(owner, field, "'" + path + "' has no such component");
            return c;
        }
    }
    const Json& fields_;
    BuildContext& ctx_;
    Component& owner_;
};

// Component types by name, for building from files.
class ComponentRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    static void Register(const std::string& name, Factory f);
    // A new component of that type, or nullptr when the name is unknown.
    static std::shared_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

// Registers a component class under its own name, at start-up:
//   ENG_REGISTER_COMPONENT(Image)
#define ENG_REGISTER_COMPONENT(Type)                                                        \
    static const bool eng_registered_##Type = [] {                                          \
        ::eng::ComponentRegistry::Register(#Type, [] { return std::make_shared<Type>(); }); \
        return true;                                                                        \
    }()

}  // namespace eng
