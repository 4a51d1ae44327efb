// Resources: content loaded by path, with a cache. Owned by the Engine (Engine::resources()); a
// new engine starts with an empty cache.
//
// Paths and files (below the content folder):
//   prefabs and layouts  "UI/<Name>"          ui/<Name>.json      (a panel layout)
//                        any other path       prefabs/<path>.json (pooled templates, models)
//   sprites              any path             found in sprites/: a file sprites/A/B.json that
//                        describes one sprite is "A/B"; a file sprites/A.json holding
//                        {"sprites": {"X": {...}, "Y": {...}}} defines "A/X" and "A/Y";
//                        a picture sprites/A/B.png is "A/B"
//   materials            "Materials/<Name>"   materials/<Name>.json (see Material.h)
//   meshes               "Meshes/<Name>"      meshes/<Name>.json    (see Mesh.h)
//   data assets          "Config/<Name>"      config/<Name>.json    (any JSON, e.g. the game's
//                                             "Config/ResourcesConfig"); other paths
//                                             data/<path>.json
// Paths are relative names of plain segments; a path with "..", a leading '/' or a backslash
// is refused. A resource that is missing or malformed loads as null; the first failure of each
// path is logged (one line naming the file) and later requests return null quietly.
//
// Loaded prefabs, sprites, meshes and data are shared and read-only. Loaded materials are shared
// assets too, but mutable: see Material.h.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Engine;
class GameObject;
class Transform;
class Material;
class Mesh;
class MeshSource;
struct MeshCheck;
struct Prefab;
struct Sprite;

class Resources {
  public:
    explicit Resources(Engine& engine);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // One loader for every kind: Load<Prefab>("UI/MainPanel"), Load<Sprite>("Icons/Apple"),
    // Load<Material>("Materials/Sky"), Load<Mesh>("Meshes/Donut"),
    // Load<nlohmann::json>("Config/ResourcesConfig").
    template <class T>
    auto Load(const std::string& path) {
        if constexpr (std::is_same_v<T, Prefab>) {
            return LoadPrefab(path);
        } else if constexpr (std::is_same_v<T, Sprite>) {
            return LoadSprite(path);
        } else if constexpr (std::is_same_v<T, Material>) {
            return LoadMaterial(path);
        } else if constexpr (std::is_same_v<T, Mesh>) {
            return LoadMesh(path);
        } else {
            static_assert(std::is_same_v<T, nlohmann::json>,
                          "Resources::Load: Prefab, Sprite, Material, Mesh or nlohmann::json");
            return LoadData(path);
        }
    }

    std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    // Takes a prefab read ahead of its first use (a scene's prefabs are read in parallel with
    // the scene); one already loaded stays.
    void AdoptPrefab(std::shared_ptr<const Prefab> prefab);
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<Material> LoadMaterial(const std::string& path);
    std::shared_ptr<const Mesh> LoadMesh(const std::string& path);
    std::shared_ptr<const nlohmann::json> LoadData(const std::string& path);

    // A mesh from an inline description (Mesh.h), shared between identical descriptions: checked
    // now and built the first time it is asked for. On a wrong shape returns null and sets
    // `error`. With an `owner` that keeps `description` alive (a loaded prefab), the mesh refers to
    // the description in place instead of copying it. `checked`: the description's check made
    // when its document was read (the same answer, worked out earlier).
    std::shared_ptr<const MeshSource> MeshSourceFromDescription(
        const nlohmann::json& description, std::string& error,
        std::shared_ptr<const void> owner = nullptr, const MeshCheck* checked = nullptr);
    // The same mesh, built now.
    std::shared_ptr<const Mesh> MeshFromDescription(const nlohmann::json& description,
                                                    std::string& error);

    // Builds an instance of the prefab as the last child of `parent` (nullptr: a root of the
    // active scene), with the prefab's local position, rotation and scale, and returns its root:
    // built and referenced first, then activated (Awake / OnEnable run before this returns;
    // Start runs in the next frame's start stage). Null when `prefab` is null.
    GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The same with the root's active flag set before activation (inactive: no hook runs yet).
    GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent,
                            bool active);

    // Reads a JSON file below the content folder ("scenes/Demo.json"); on failure logs one line
    // and returns nullopt. For other subsystems with files of their own (animator controllers).
    std::optional<nlohmann::json> ReadContentJson(const std::string& relativeFile);
    // "content/ui/MainPanel.json" for messages.
    std::string DisplayPath(const std::filesystem::path& file) const;
    // The folder of the object files' binary form (ObjectBinary.h): "objects" in the packaged
    // asset folder (the setting "assets_dir"); empty without one. Ask on the main thread.
    const std::filesystem::path& objectsDir() const;
    // The binary form of a content file (empty when there can be none).
    std::filesystem::path BinaryFileFor(const std::filesystem::path& jsonFile) const;
    // A content JSON file's document: from its binary form when that is up to date, else parsed
    // (scenefile::ReadJson, whose error line it gives). Main thread.
    std::optional<nlohmann::json> ReadDocument(const std::filesystem::path& file,
                                               const std::string& display,
                                               std::string& error) const;
    const std::filesystem::path& contentDir() const;

    // Forgets every cached resource (objects already built keep what they hold).
    void ClearCache();

    // A slot for a value derived from `node`, a part of the loaded prefab `owner`, as `kind`
    // (BuildContext::Derived): kept, with the prefab, until the cache is cleared.
    std::shared_ptr<const void>& Derived(const std::shared_ptr<const Prefab>& owner,
                                         const nlohmann::json* node, const std::string& kind);

    // Starts listing and reading the sprite files on a thread (where the platform has threads),
    // for the first sprite to take: what it then finds and logs is the same.
    void ReadAheadSprites();

    struct SpriteSource {
        std::filesystem::path file;
        std::string key;  // the entry of a many-sprites file; empty for a whole file
        bool picture = false;
        std::shared_ptr<const nlohmann::json> doc;  // a description file's document
    };
    // What listing the sprite files gives: the index's entries in the order they are taken and
    // the error lines to log, in order.
    struct SpriteListing {
        std::vector<std::pair<std::string, SpriteSource>> entries;
        std::vector<std::string> errors;
    };

  private:
    // Logs a failure the first time it happens for `kind` + `path`.
    void ReportOnce(const std::string& kind, const std::string& path, const std::string& line);
    // content/<folder>/<rest>.<ext>, or nullopt (logged) for an unsafe path.
    std::optional<std::filesystem::path> FileFor(const std::string& kind, const std::string& path,
                                                 const std::filesystem::path& folder,
                                                 const std::string& rest, const char* ext);
    void IndexSprites();

    Engine& engine_;
    // Looked up by every instance that names them: hashed.
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
    // Inline meshes by a hash of the start of their description (its first values, numbers by
    // value: none is printed), then by the whole description.
    std::unordered_multimap<
        size_t, std::pair<std::shared_ptr<const nlohmann::json>, std::shared_ptr<const MeshSource>>>
        inlineMeshes_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> data_;
    // By node and kind (looked up once per instance of every described part).
    struct DerivedKey {
        const nlohmann::json* node;
        std::string kind;
        bool operator==(const DerivedKey&) const = default;
    };
    struct DerivedHash {
        size_t operator()(const DerivedKey& k) const {
            return std::hash<const void*>{}(k.node) ^ (k.kind.size() * 0x9e3779b97f4a7c15ull);
        }
    };
    std::unordered_map<DerivedKey,
                       std::pair<std::shared_ptr<const Prefab>, std::shared_ptr<const void>>,
                       DerivedHash>
        derived_;
    std::set<std::string> failed_;  // kind + path of failures already logged
    std::map<std::string, SpriteSource> spriteIndex_;
    bool spritesIndexed_ = false;
    std::future<SpriteListing> spritesAhead_;  // ReadAheadSprites' listing
    mutable std::filesystem::path objectsDir_;
    mutable bool objectsDirKnown_ = false;
};

}  // namespace eng
