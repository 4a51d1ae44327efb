/*
 * Finds assets by path below the content directory and hands them out as shared objects: prefabs,
 * materials, meshes, data documents and sprites. A loader looks in its own cache, then resolves
 * and checks the path, reads the document and parses it, and stores the outcome under the path as
 * asked for. A failure is stored as null, so that path is not tried again and its message is
 * logged once, until ClearCache. Sprites take one more step: a name index over the sprites folder,
 * listed ahead on request or at the first LoadSprite, says which file holds which sprite.
 */
#include "engine/scene/Resources.h"
#include "engine/scene/ObjectBinary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// "Materials/Sky" -> "Sky"; a path without the prefix is taken as it is.
std::string StripPrefix(const std::string& path, const std::string& prefix) {
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

// Width and height from a PNG file's header chunk; false when it is not a PNG.
bool ReadPngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24];
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. A shorter file fails the read here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head) ||
        std::string(head + 12, head + 16) != "IHDR")
        return false;
    // PNG stores numbers with the high byte first, so they are put together by hand whatever the
    // machine's own order. Bytes 00 00 01 00 give 256. The casts to unsigned come before the
    // shifts so that a high first byte is not shifted into an int's sign bit.
    auto be32 = [&](int at) {
        return int(uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
                   uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]));
    };
    w = be32(16);
    h = be32(20);
    // A value with its top bit set turns negative as an int and is refused here together with
    // zero. w and h have been written by then, so callers must go by the result.
    return w > 0 && h > 0;
}

// Takes an array of exactly n numbers; `out` must have room for n. On failure `out` may be partly
// written: [1, "a"] with n = 2 stores 1 and then returns false.
bool ReadNumbers(const nlohmann::json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

Resources::Resources(Engine& engine) : engine_(engine) {}
Resources::~Resources() = default;

const fs::path& Resources::contentDir() const {
    return engine_.contentDir();
}

const fs::path& Resources::objectsDir() const {
    // The setting is read at the first call only and ClearCache does not reset it, so a later
    // change of assets_dir has no effect on this object. With assets_dir "out" the result is
    // "out/objects"; an empty setting leaves objectsDir_ untouched.
    if (!objectsDirKnown_) {
        const std::string assets = engine_.settings().GetString("assets_dir");
        if (!assets.empty()) objectsDir_ = fs::path(assets) / "objects";
        objectsDirKnown_ = true;
    }
    return objectsDir_;
}

fs::path Resources::BinaryFileFor(const fs::path& jsonFile) const {
    return objectbinary::BinaryFileFor(objectsDir(), contentDir(), jsonFile);
}

std::optional<nlohmann::json> Resources::ReadDocument(const fs::path& file,
                                                      const std::string& display,
                                                      std::string& error) const {
    // The binary form wins when ReadUpToDate yields a document; otherwise the JSON file is parsed.
    // `error` is passed only to the JSON reader, so it has a meaning only when nothing is
    // returned.
    if (auto doc = objectbinary::ReadUpToDate(BinaryFileFor(file), file)) return doc;
    return scenefile::ReadJson(file, display, error);
}

std::string Resources::DisplayPath(const fs::path& file) const {
    return scenefile::DisplayPath(contentDir(), file);
}

void Resources::ReportOnce(const std::string& kind, const std::string& path,
                           const std::string& line) {
    // The insert is both the test and the record. The key joins kind and path, so "mesh:Box" and
    // "material:Box" are reported separately, while a second, different message for the same pair
    // is dropped.
    if (failed_.insert(kind + ":" + path).second) Log::Error(line);
}

std::optional<fs::path> Resources::FileFor(const std::string& kind, const std::string& path,
                                           const fs::path& folder, const std::string& rest,
                                           const char* ext) {
    // `rest` is what is checked and used for the file name, while `path` is the name the caller
    // asked for and serves the message and its key. "Materials/Sky" arrives with rest "Sky" and
    // becomes materials/Sky.json. The extension is appended, not replaced, so "a.b" becomes
    // "a.b.json".
    if (!scenefile::IsSafeRelativePath(rest)) {
        ReportOnce(kind, path, "Resources: '" + path + "' is not a valid " + kind + " path");
        return std::nullopt;
    }
    return contentDir() / folder / (rest + ext);
}

std::shared_ptr<const void>& Resources::Derived(const std::shared_ptr<const Prefab>& owner,
                                                const nlohmann::json* node,
                                                const std::string& kind) {
    // Returns the slot itself, empty at the first request for this node and kind, for the caller
    // to fill. The key is the node's address: were the owner freed, another node could come to lie
    // there and be given the wrong result. ClearCache ends the life of the slot, so the reference
    // must not be held across it.
    auto& entry = derived_[DerivedKey{node, kind}];
    if (!entry.first) entry.first = owner;  // keeps the node, and so its address, alive
    return entry.second;
}

// Objects that callers still hold live on through their shared pointers, but the next load of the
// same path makes a new object, distinct from the old one. Clearing failed_ lets failed paths be
// tried and reported afresh.
void Resources::ClearCache() {
    prefabs_.clear();
    sprites_.clear();
    materials_.clear();
    meshes_.clear();
    inlineMeshes_.clear();
    derived_.clear();
    data_.clear();
    failed_.clear();
    spriteIndex_.clear();
    spritesIndexed_ = false;
    // get() waits for a listing still running, drops its result and leaves the future invalid.
    // Without this, IndexSprites would take the old listing, and ReadAheadSprites would refuse to
    // start a new one.
    if (spritesAhead_.valid()) spritesAhead_.get();  // a listing of before the clear
}

std::optional<nlohmann::json> Resources::ReadContentJson(const std::string& relativeFile) {
    // This reader has no cache: each call reads the file again and logs a failure again. The path
    // is given with its extension, unlike the asset paths of the loaders.
    if (!scenefile::IsSafeRelativePath(relativeFile)) {
        Log::Error("Resources: '", relativeFile, "' is not a valid content file path");
        return std::nullopt;
    }
    fs::path file = contentDir() / relativeFile;
    std::string error;
    auto doc = ReadDocument(file, DisplayPath(file), error);
    if (!doc) Log::Error(error);
    return doc;
}

// ------------------------------------------------------------------ prefabs

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    // A hit may be a null pointer left by an earlier failure, so callers must test the result even
    // for a path that was asked for before.
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
    std::optional<fs::path> file = scenefile::PrefabFile(contentDir(), path);
    if (!file) ReportOnce("prefab", path, "Resources: '" + path + "' is not a valid prefab path");
    std::shared_ptr<const Prefab> out;
    if (file) {
        std::string error;
        std::string display = DisplayPath(*file);
        if (!fs::is_regular_file(*file)) {
            ReportOnce("prefab", path,
                       "Resources: prefab '" + path + "' not found (" + display + ")");
        } else if (auto p = scenefile::LoadPrefabFile(*file, display, path, error,
                                                      BinaryFileFor(*file))) {
            out = std::make_shared<const Prefab>(std::move(*p));
        } else {
            ReportOnce("prefab", path, error);
        }
    }
    prefabs_[path] = out;
    return out;
}

void Resources::AdoptPrefab(std::shared_ptr<const Prefab> prefab) {
    // An entry already stored under the prefab's path stays, even the null of a failed load; the
    // adopted prefab is then not taken. The key is read from the prefab itself, so its path must
    // be set before the call.
    if (prefab) prefabs_.try_emplace(prefab->path, std::move(prefab));
}

GameObject* Resources::Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    return ObjectBuilder(engine_).Instantiate(prefab, parent);
}

GameObject* Resources::Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent,
                                   bool active) {
    if (!prefab) return nullptr;
    return ObjectBuilder(engine_).Instantiate(prefab, parent, active);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    // A failed load passes null on, and the overload for a loaded prefab answers null with null,
    // so no test is needed here.
    return Instantiate(LoadPrefab(path), parent);
}

// ------------------------------------------------------------------ materials, meshes, data

std::shared_ptr<Material> Resources::LoadMaterial(const std::string& path) {
    // The cache key is the full path as given: "Materials/Sky" and "Sky" lead to the same file but
    // make two separate materials. The stored object is not const and is shared, so a change made
    // through one pointer shows for everyone who loaded that path.
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    std::shared_ptr<Material> out;
    if (auto file =
            FileFor("material", path, "materials", StripPrefix(path, "Materials/"), ".json")) {
        std::string display = DisplayPath(*file), error;
        if (!fs::is_regular_file(*file)) {
            ReportOnce("material", path,
                       "Resources: material '" + path + "' not found (" + display + ")");
        } else if (auto doc = ReadDocument(*file, display, error)) {
            out = Material::FromJson(*doc, error);
            if (out) {
                out->name = path;
            } else {
                ReportOnce("material", path, display + ": " + error);
            }
        } else {
            ReportOnce("material", path, error);
        }
    }
    materials_[path] = out;
    return out;
}

std::shared_ptr<const Mesh> Resources::LoadMesh(const std::string& path) {
    if (auto it = meshes_.find(path); it != meshes_.end()) return it->second;
    std::shared_ptr<const Mesh> out;
    if (auto file = FileFor("mesh", path, "meshes", StripPrefix(path, "Meshes/"), ".json")) {
        std::string display = DisplayPath(*file), error;
        if (!fs::is_regular_file(*file)) {
            ReportOnce("mesh", path, "Resources: mesh '" + path + "' not found (" + display + ")");
        } else if (auto doc = ReadDocument(*file, display, error)) {
            // Held as non-const just long enough to set the name; the cache and callers get it as
            // const.
            std::shared_ptr<Mesh> m = Mesh::FromDescription(*doc, error);
            if (m) {
                m->name = path;
                out = m;
            } else {
                ReportOnce("mesh", path, display + ": " + error);
            }
        } else {
            ReportOnce("mesh", path, error);
        }
    }
    meshes_[path] = out;
    return out;
}

std::shared_ptr<const MeshSource> Resources::MeshSourceFromDescription(
    const nlohmann::json& description, std::string& error, std::shared_ptr<const void> owner,
    const MeshCheck* checked) {
    // `checked` carries the key and verdict of an earlier check, which spares doing both again; it
    // must belong to this very description. Where size_t is narrower than the key, the cast drops
    // bits, which only causes more collisions, and the full comparison below sorts those out.
    const size_t key =
        static_cast<size_t>(checked ? checked->key : Mesh::DescriptionKey(description));
    // Different descriptions can share a key, so the documents themselves are compared before a
    // source is reused.
    for (auto [it, end] = inlineMeshes_.equal_range(key); it != end; ++it)
        if (*it->second.first == description) return it->second.second;
    if (checked) {
        // A rejected description is not cached, so the error text is set again for each caller
        // that brings it.
        if (!checked->ok) {
            error = checked->error;
            return nullptr;
        }
    } else if (!Mesh::CheckDescription(description, error)) {
        return nullptr;
    }
    // Kept by the document's owner when there is one, else copied.
    auto copy = owner ? std::shared_ptr<const nlohmann::json>(std::move(owner), &description)
                      : std::make_shared<const nlohmann::json>(description);
    // With an owner, `copy` points at `description` but shares the owner's lifetime, so the
    // description must lie inside what the owner keeps alive. It is passed on here before the next
    // line moves it into the cache, where later comparisons read it.
    std::shared_ptr<const MeshSource> source = MeshSource::Described(copy);
    inlineMeshes_.emplace(key, std::make_pair(std::move(copy), source));
    return source;
}

std::shared_ptr<const Mesh> Resources::MeshFromDescription(const nlohmann::json& description,
                                                           std::string& error) {
    std::shared_ptr<const MeshSource> source = MeshSourceFromDescription(description, error);
    return source ? source->mesh() : nullptr;
}

std::shared_ptr<const nlohmann::json> Resources::LoadData(const std::string& path) {
    if (auto it = data_.find(path); it != data_.end()) return it->second;
    // "Config/" is 7 characters long: "Config/Levels" is read from config/Levels.json, while a
    // plain "Levels" is read from data/Levels.json.
    std::optional<fs::path> file = path.starts_with("Config/")
                                       ? FileFor("data", path, "config", path.substr(7), ".json")
                                       : FileFor("data", path, "data", path, ".json");
    std::shared_ptr<const nlohmann::json> out;
    if (file) {
        std::string display = DisplayPath(*file), error;
        if (!fs::is_regular_file(*file)) {
            ReportOnce("data", path,
                       "Resources: data asset '" + path + "' not found (" + display + ")");
        } else if (auto doc = ReadDocument(*file, display, error)) {
            out = std::make_shared<const nlohmann::json>(std::move(*doc));
        } else {
            ReportOnce("data", path, error);
        }
    }
    data_[path] = out;
    return out;
}

// ------------------------------------------------------------------ sprites

namespace {

// The description files and pictures below sprites/ (no engine access: it can run on a thread).
Resources::SpriteListing ListSprites(const fs::path& contentDir, const fs::path& objectsDir,
                                     std::launch launch) {
    // Problems are collected in `errors` instead of logged, leaving the logging to IndexSprites on
    // its caller's thread.
    Resources::SpriteListing out;
    fs::path root = contentDir / "sprites";
    std::error_code ec;
    // A missing sprites folder is not an error: the listing is simply empty.
    if (!fs::is_directory(root, ec)) return out;
    std::vector<fs::path> files;
    // The error_code forms keep the walk from throwing; an error ends it, and the files found so
    // far are still used.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting fixes the order of messages and which entry comes
    // first when two files yield the same name.
    std::sort(files.begin(), files.end());
    // The description files are parsed side by side; what they give is taken in file order.
    struct Parsed {
        std::optional<Json> doc;
        std::string error;
    };
    std::map<fs::path, std::future<Parsed>> parsing;
    for (const fs::path& f : files) {
        if (f.extension() != ".json") continue;
        // The lambda holds its own copies of the paths, so it does not depend on the loop variable
        // while it runs on another thread.
        parsing.emplace(
            f,
            std::async(launch, [f, display = scenefile::DisplayPath(contentDir, f),
                                binary = objectbinary::BinaryFileFor(objectsDir, contentDir, f)] {
                Parsed p;
                p.doc = objectbinary::ReadUpToDate(binary, f);
                if (!p.doc) p.doc = scenefile::ReadJson(f, display, p.error);
                return p;
            }));
    }
    // Descriptions first, so that a description naming a picture wins over the bare picture.
    for (int pass = 0; pass < 2; ++pass) {
        for (const fs::path& f : files) {
            std::string ext = f.extension().string();
            // The name is the path below sprites/ with its last extension removed and forward
            // slashes: sprites/ui/Coin.png gives "ui/Coin".
            std::string base = f.lexically_relative(root).replace_extension().generic_string();
            if (pass == 0 && ext == ".json") {
                // A future can be read only once; this holds because each .json file is visited in
                // the first pass alone. A file that cannot be read adds no entry, so a picture of
                // the same name then takes its place in the second pass.
                auto [doc, error] = parsing.at(f).get();
                if (!doc) {
                    out.errors.push_back(error);
                    continue;
                }
                auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
                if (shared->is_object() && shared->contains("sprites")) {
                    const auto& list = (*shared)["sprites"];
                    if (!list.is_object()) {
                        out.errors.push_back(scenefile::DisplayPath(contentDir, f) +
                                             ": sprites: expected an object of named sprites");
                        continue;
                    }
                    // A file ui/Sheet.json with {"sprites": {"Coin": {...}}} yields
                    // "ui/Sheet/Coin". The entries of one file share a single parsed document and
                    // keep their key into it.
                    for (auto& [name, desc] : list.items())
                        out.entries.emplace_back(base + "/" + name,
                                                 Resources::SpriteSource{f, name, false, shared});
                } else {
                    out.entries.emplace_back(base, Resources::SpriteSource{f, "", false, shared});
                }
            } else if (pass == 1 && ext == ".png") {
                out.entries.emplace_back(base, Resources::SpriteSource{f, "", true, nullptr});
            }
        }
    }
    return out;
}

}  // namespace

void Resources::ReadAheadSprites() {
    // Does nothing once the index exists or a listing is pending. contentDir() and objectsDir()
    // are evaluated here, on the calling thread, and std::async copies them, so the task does not
    // touch the engine or the lazily set objectsDir_.
    if (spritesIndexed_ || spritesAhead_.valid()) return;
    spritesAhead_ = std::async(engine_.platform().launch(), ListSprites, contentDir(), objectsDir(),
                               engine_.platform().launch());
}

void Resources::IndexSprites() {
    spritesIndexed_ = true;
    // Takes the listing made ahead, waiting for it if needed, or else lists now.
    SpriteListing listing = spritesAhead_.valid() ? spritesAhead_.get()
                                                  : ListSprites(contentDir(), objectsDir(),
                                                                engine_.platform().launch());
    for (const std::string& line : listing.errors) Log::Error(line);
    // emplace leaves an existing name alone, so the first entry wins: with ui/Coin.json and
    // ui/Coin.png both present, "ui/Coin" is the description.
    for (auto& [name, source] : listing.entries) spriteIndex_.emplace(name, std::move(source));
}

std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    // The folder is listed once, so a file added afterwards is not found until ClearCache drops
    // the index.
    if (!spritesIndexed_) IndexSprites();
    std::shared_ptr<const Sprite> out;
    auto src = spriteIndex_.find(path);
    if (!scenefile::IsSafeRelativePath(path)) {
        ReportOnce("sprite", path, "Resources: '" + path + "' is not a valid sprite path");
    } else if (src == spriteIndex_.end()) {
        ReportOnce("sprite", path,
                   "Resources: sprite '" + path + "' not found in " +
                       DisplayPath(contentDir() / "sprites"));
    } else {
        auto s = std::make_shared<Sprite>();
        s->name = path;
        const SpriteSource& source = src->second;
        // Where the sprite is described, for a message.
        auto where = [&] {
            return DisplayPath(source.file) + (source.key.empty() ? "" : ": " + source.key);
        };
        bool ok = true;
        fs::path picture;
        if (source.picture) {
            picture = source.file;
        } else {
            const nlohmann::json& file = *source.doc;
            // The const [] of the JSON library must not be given a missing key. That holds here
            // because ListSprites sets a key only for names it found in this document's "sprites"
            // object.
            const nlohmann::json& d = source.key.empty() ? file : file["sprites"][source.key];
            // Four places serve both reads below: two for the size, four for the border.
            float v[4];
            if (!d.is_object()) {
                ReportOnce("sprite", path, where() + ": expected a sprite description object");
                ok = false;
            } else {
                s->definition = d;
                if (d.contains("size")) {
                    if (ReadNumbers(d["size"], 2, v)) {
                        s->size = {v[0], v[1]};
                    } else {
                        ReportOnce("sprite", path, where() + ": size: expected [width, height]");
                        ok = false;
                    }
                }
                if (ok && d.contains("border")) {
                    if (ReadNumbers(d["border"], 4, v)) {
                        s->border = {v[0], v[1], v[2], v[3]};
                    } else {
                        ReportOnce("sprite", path,
                                   where() + ": border: expected [left, bottom, right, top]");
                        ok = false;
                    }
                }
                // A texture is optional. When given it is looked up beside the description:
                // "coin.png" named in sprites/ui/Coin.json means sprites/ui/coin.png.
                if (ok && d.contains("texture")) {
                    const auto& t = d["texture"];
                    if (!t.is_string() || !scenefile::IsSafeRelativePath(t.get<std::string>())) {
                        ReportOnce(
                            "sprite", path,
                            where() + ": texture: expected a picture file beside the description");
                        ok = false;
                    } else {
                        picture = source.file.parent_path() / t.get<std::string>();
                    }
                }
            }
        }
        // Without a picture the sprite still succeeds, with an empty texture path and whatever
        // size the description gave.
        if (ok && !picture.empty()) {
            int w = 0, h = 0;
            if (!ReadPngSize(picture, w, h)) {
                ReportOnce("sprite", path,
                           where() + ": " + DisplayPath(picture) + " is not a PNG picture");
                ok = false;
            } else {
                s->texturePath = picture.lexically_relative(contentDir()).generic_string();
                // A size in the description wins over the picture's own: "size": [32, 32] with a
                // 64 by 64 picture stays 32 by 32. A bare picture has no description, so its pixel
                // size is used.
                if (source.picture || !s->definition.contains("size"))
                    s->size = {float(w), float(h)};
            }
        }
        // The sprite is handed out only when every step passed; a partly filled one is dropped and
        // null is cached instead.
        if (ok) out = s;
    }
    sprites_[path] = out;
    return out;
}

}  // namespace eng
