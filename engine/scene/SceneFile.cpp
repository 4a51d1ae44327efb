/*
 * Turns prefab and scene JSON into the in-memory form, and gathers the prefab paths a tree names.
 * A load takes the document from its binary form or the JSON text, checks its shape, moves it into
 * the result and then records the verdict on its inline meshes. The object check is skipped for a
 * binary document, while a scene's own fields are checked either way. Nothing here logs: a failed
 * load returns nullopt and leaves one line in the caller's `error`, naming the file and, for a
 * wrong shape, the place within it. No state is kept between calls.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/scene/Layers.h"
#include "engine/scene/ObjectBinary.h"

namespace eng {

namespace scenefile {
namespace {

// Gives the kind with its article, so that it fits straight after "found " in a message. The
// default covers the signed, unsigned and floating number types together.
const char* KindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// Both bounds are inclusive: 2 and 3 accept [1, 2] and [1, 2, 3]. The values themselves are not
// limited.
bool IsNumberList(const Json& v, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

// A text counts only if it parses as a colour; a list needs three or four numbers, whose range is
// not checked.
bool IsColour(const Json& v) {
    if (v.is_string()) {
        Color c;
        return Color::Parse(v.get<std::string>(), c);
    }
    return IsNumberList(v, 3, 4);
}

// Call only after IsColour returned true: the elements are indexed without a size check. A list of
// three, such as [1, 0.5, 0], gets alpha 1.
Color ReadColour(const Json& v) {
    Color c;
    if (v.is_string()) {
        Color::Parse(v.get<std::string>(), c);
    } else {
        c = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
             v.size() > 3 ? v[3].get<float>() : 1.0f};
    }
    return c;
}

// Walks one object tree depth first and stops at the first problem. Each level passes false
// straight up, so the message written at the deepest point is the one the caller sees.
class Checker {
  public:
    explicit Checker(std::string& error) : error_(error) {}

    // Returns false so that a check can end with `return Fail(...)`. Path "Panel/Icon" and field
    // "tag" give "Panel/Icon: tag: ..."; with an empty field that part is left out.
    bool Fail(const std::string& path, const std::string& field, const std::string& message) {
        error_ = path + ": " + (field.empty() ? "" : field + ": ") + message;
        return false;
    }

    // Every field is optional and is checked only when present; keys not named here pass
    // unnoticed. `path` is the chain of object names down to this one. The root has depth 0, so
    // depth 64 is still accepted and 65 is refused, which bounds the recursion.
    bool Object(const Json& o, const std::string& path, int depth) {
        if (depth > 64) return Fail(path, "children", "objects nested too deeply");
        if (!o.is_object())
            return Fail(path, "", std::string("expected an object, found ") + KindName(o));
        if (o.contains("name") && !o["name"].is_string())
            return Fail(path, "name", "expected a text");
        if (o.contains("active") && !o["active"].is_boolean())
            return Fail(path, "active", "expected a flag");
        if (o.contains("tag") && !o["tag"].is_string()) return Fail(path, "tag", "expected a text");
        if (o.contains("layer") && !Layer(o["layer"]))
            return Fail(path, "layer",
                        "expected a layer number 0..31 or one of " + Layers::Names());
        if (o.contains("transform") && o.contains("rect"))
            return Fail(path, "rect", "an object has either a transform or a rect, not both");
        if (o.contains("transform") && !Transform(o["transform"], path)) return false;
        // Only the kind of `rect` is checked here, not the fields inside it.
        if (o.contains("rect") && !o["rect"].is_object())
            return Fail(path, "rect",
                        std::string("expected an object, found ") + KindName(o["rect"]));
        if (o.contains("prefab")) {
            const Json& p = o["prefab"];
            if (!p.is_string() || !IsSafeRelativePath(p.get<std::string>()))
                return Fail(path, "prefab", "expected a resource path such as \"Effects/Sparkle\"");
            if (o.contains("components") || o.contains("children"))
                return Fail(path, "prefab",
                            "a prefab instance takes only name, active, layer, tag, transform or "
                            "rect");
            // An instance ends here, since components and children were refused just above.
            return true;
        }
        if (o.contains("components")) {
            const Json& list = o["components"];
            if (!list.is_array()) return Fail(path, "components", "expected a list");
            for (size_t i = 0; i < list.size(); ++i) {
                std::string field = "components[" + std::to_string(i) + "]";
                const Json& c = list[i];
                if (!c.is_object()) return Fail(path, field, "expected an object");
                // The order matters: indexing a const object by a key it lacks is undefined in the
                // JSON library, so `contains` has to come first.
                if (!c.contains("type") || !c["type"].is_string() ||
                    c["type"].get<std::string>().empty())
                    return Fail(path, field + ".type", "expected the component's type name");
                if (c.contains("enabled") && !c["enabled"].is_boolean())
                    return Fail(path, field + ".enabled", "expected a flag");
            }
        }
        if (o.contains("children")) {
            const Json& list = o["children"];
            if (!list.is_array()) return Fail(path, "children", "expected a list");
            for (size_t i = 0; i < list.size(); ++i) {
                const Json& k = list[i];
                // Object() would refuse this too, but ObjectName calls any non-object
                // "GameObject"; checking here lets the message give the index instead.
                if (!k.is_object())
                    return Fail(path, "children[" + std::to_string(i) + "]", "expected an object");
                if (!Object(k, path + "/" + ObjectName(k), depth + 1)) return false;
            }
        }
        return true;
    }

  private:
    static bool Layer(const Json& v) {
        // A fraction such as 3.0 is not an integer to the JSON library and is refused. An unsigned
        // number too large for int64_t converts to a negative one and fails the lower bound.
        if (v.is_number_integer()) return v.get<int64_t>() >= 0 && v.get<int64_t>() < Layers::Count;
        return v.is_string() && Layers::NameToLayer(v.get<std::string>()) >= 0;
    }

    bool Transform(const Json& t, const std::string& path) {
        if (!t.is_object())
            return Fail(path, "transform", std::string("expected an object, found ") + KindName(t));
        // Two numbers are accepted as well as three, although the message shows the full form.
        if (t.contains("pos") && !IsNumberList(t["pos"], 2, 3))
            return Fail(path, "transform.pos", "expected [x, y, z]");
        if (t.contains("rot") && !IsNumberList(t["rot"], 3, 3))
            return Fail(path, "transform.rot", "expected Euler angles [x, y, z] in degrees");
        if (t.contains("scale") && !t["scale"].is_number() && !IsNumberList(t["scale"], 3, 3))
            return Fail(path, "transform.scale", "expected [x, y, z] or one number");
        return true;
    }

    std::string& error_;
};

}  // namespace

// Looks at the text alone, never at the disk. "Effects/Sparkle" and "a..b" pass; "a//b", "a/",
// "./a" and "a/../b" fail, because each has an empty, "." or ".." segment.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // A count of npos takes the rest of the text, which is the last segment. After a trailing
        // slash that rest is empty and is refused.
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string DisplayPath(const std::filesystem::path& contentDir,
                        const std::filesystem::path& file) {
    std::filesystem::path base = contentDir.filename();
    // A folder written with a trailing slash, "game/content/", has an empty filename; its parent
    // path is "game/content", which yields "content".
    if (base.empty()) base = contentDir.parent_path().filename();
    std::filesystem::path rel = file.lexically_relative(contentDir);
    // A file outside the content folder, or one that cannot be related to it, is shown by its bare
    // name. The comparison is lexical, so links are not resolved.
    if (rel.empty() || rel.native().starts_with("..")) return file.filename().generic_string();
    return (base / rel).generic_string();
}

std::optional<Json> ReadJson(const std::filesystem::path& file, const std::string& display,
                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = display + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Comments in the file are accepted. An empty file is not valid JSON and takes the failure
    // branch below.
    Json doc =
        Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        // Parse again with exceptions for the position of the first error.
        try {
            Json again = Json::parse(text.str(), nullptr, true, true);
            error = display + ": not valid JSON";
        } catch (const Json::parse_error& e) {
            error = display + ": not valid JSON: " + e.what();
        }
        return std::nullopt;
    }
    return doc;
}

// `path` names the root in messages; names of nested objects are appended to it. `error` is left
// alone when the object passes.
bool CheckObject(const Json& object, const std::string& path, std::string& error) {
    return Checker(error).Object(object, path, 0);
}

// Results are keyed by the address of each description node, so they hold only for this very tree.
// Moving the document keeps its nested nodes where they are; a copy has new nodes that no key
// matches. A wrong mesh does not fail the load: its error waits in its entry. A `mesh` that is not
// an object is passed over.
void CheckMeshes(const Json& object, MeshChecks& out) {
    if (!object.is_object()) return;
    if (auto list = object.find("components"); list != object.end() && list->is_array()) {
        for (const Json& c : *list) {
            if (!c.is_object()) continue;
            auto mesh = c.find("mesh");
            if (mesh == c.end() || !mesh->is_object()) continue;
            MeshCheck& check = out[&*mesh];
            check.key = Mesh::DescriptionKey(*mesh);
            check.ok = Mesh::CheckDescription(*mesh, check.error);
        }
    }
    if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
        for (const Json& child : *kids) CheckMeshes(child, out);
}

// Also used on objects not checked yet, hence its own type tests. Without a `name`, an instance of
// "Effects/Sparkle" is called "Sparkle"; anything else is "GameObject". An empty name is returned
// as it is.
std::string ObjectName(const Json& object) {
    if (object.is_object()) {
        auto it = object.find("name");
        if (it != object.end() && it->is_string()) return it->get<std::string>();
        auto p = object.find("prefab");
        if (p != object.end() && p->is_string()) {
            std::string s = p->get<std::string>();
            size_t slash = s.rfind('/');
            return slash == std::string::npos ? s : s.substr(slash + 1);
        }
    }
    return "GameObject";
}

// The document of `file`: its binary form when there is one up to date (it was checked when it
// was written: `checked`), else the JSON's.
static std::optional<Json> ReadTree(const std::filesystem::path& file, const std::string& display,
                                    const std::filesystem::path& binaryFile, std::string& error,
                                    bool& checked) {
    checked = false;
    // `error` is not touched when there is no usable binary form, as the JSON is then read and
    // decides the outcome.
    if (std::optional<Json> doc = objectbinary::ReadUpToDate(binaryFile, file)) {
        checked = true;
        return doc;
    }
    return ReadJson(file, display, error);
}

std::optional<Prefab> LoadPrefabFile(const std::filesystem::path& file, const std::string& display,
                                     const std::string& resourcePath, std::string& error,
                                     const std::filesystem::path& binaryFile) {
    bool checked = false;
    std::optional<Json> doc = ReadTree(file, display, binaryFile, error, checked);
    if (!doc) return std::nullopt;
    std::string reason;
    // `reason` starts with the object's path; the file's name is put in front of it afterwards.
    if (!checked && !CheckObject(*doc, ObjectName(*doc), reason)) {
        error = display + ": " + reason;
        return std::nullopt;
    }
    Prefab prefab{resourcePath, display, std::move(*doc), {}};
    // Runs on the tree in its final owner, since `doc` has been moved from. It is needed for a
    // binary document too, because the verdicts are rebuilt on each load.
    CheckMeshes(prefab.root, prefab.meshes);
    return prefab;
}

std::optional<SceneFile> LoadSceneFile(const std::filesystem::path& file,
                                       const std::string& display, const std::string& name,
                                       std::string& error,
                                       const std::filesystem::path& binaryFile) {
    bool checked = false;
    std::optional<Json> doc = ReadTree(file, display, binaryFile, error, checked);
    if (!doc) return std::nullopt;
    // Returns nullopt, so that a field's check can report and leave in one statement.
    auto fail = [&](const std::string& field, const std::string& message) {
        error = display + ": " + field + ": " + message;
        return std::nullopt;
    };
    if (!doc->is_object()) {
        error = display + ": expected a scene object {\"name\", \"roots\": [...]}, found " +
                KindName(*doc);
        return std::nullopt;
    }
    SceneFile out;
    // The scene is named by the caller. A `name` in the document must be a text but is otherwise
    // not used.
    out.name = name;
    out.file = display;
    if (doc->contains("name") && !(*doc)["name"].is_string())
        return fail("name", "expected a text");
    if (!doc->contains("roots") || !(*doc)["roots"].is_array())
        return fail("roots", "expected a list of objects");
    if (doc->contains("ambient")) {
        // This check guards ReadColour, which indexes without looking. Without the key, the
        // setting keeps its default.
        if (!IsColour((*doc)["ambient"]))
            return fail("ambient", "expected a colour \"#RRGGBB\" or [r, g, b]");
        out.settings.ambient = ReadColour((*doc)["ambient"]);
    }
    if (doc->contains("skybox")) {
        const Json& s = (*doc)["skybox"];
        if (!s.is_string() || !IsSafeRelativePath(s.get<std::string>()))
            return fail("skybox", "expected a material path such as \"Materials/Sky\"");
        out.settings.skybox = s.get<std::string>();
    }
    if (doc->contains("readAhead")) {
        const Json& list = (*doc)["readAhead"];
        // The whole list is checked before any path is taken. An empty list passes, and repeated
        // paths are kept.
        const bool ok =
            list.is_array() && std::all_of(list.begin(), list.end(), [](const Json& p) {
                return p.is_string() && IsSafeRelativePath(p.get_ref<const std::string&>());
            });
        if (!ok)
            return fail("readAhead", "expected a list of prefab paths such as \"UI/MainPanel\"");
        for (const Json& p : list) out.settings.readAhead.push_back(p.get<std::string>());
    }
    const Json& roots = (*doc)["roots"];
    std::string reason;
    // With `checked` set the loop does not run at all, so the roots of a binary document are taken
    // as they are.
    for (size_t i = 0; i < roots.size() && !checked; ++i) {
        if (!roots[i].is_object())
            return fail("roots[" + std::to_string(i) + "]", "expected an object");
        if (!CheckObject(roots[i], ObjectName(roots[i]), reason)) {
            error = display + ": " + reason;
            return std::nullopt;
        }
    }
    // `roots` above refers to the value emptied here, so from this point on only `out.roots` may
    // be read.
    out.roots = std::move((*doc)["roots"]);
    for (const Json& root : out.roots) CheckMeshes(root, out.meshes);
    return out;
}

// "UI/MainPanel" gives ui/MainPanel.json and "Effects/Sparkle" gives prefabs/Effects/Sparkle.json,
// both below the content folder. The file need not exist.
std::optional<std::filesystem::path> PrefabFile(const std::filesystem::path& contentDir,
                                                const std::string& path) {
    const bool layout = path.starts_with("UI/");
    const std::string rest = layout ? path.substr(3) : path;
    // Checks what is left after the prefix: "UI/" leaves nothing and is refused, and "UI//x"
    // leaves "/x", which as an absolute path would replace the content folder when joined.
    if (!IsSafeRelativePath(rest)) return std::nullopt;
    // The extension is appended as text, so a dot within the name stays.
    return contentDir / (layout ? "ui" : "prefabs") / (rest + ".json");
}

// Lists each path once, at its first appearance: instances of A, B and A give [A, B]. Any object's
// text `prefab` counts, even deep inside a component. The paths are not checked, and the prefabs
// they name are not opened, so references inside those are not included.
std::vector<std::string> ReferencedPrefabs(const Json& tree) {
    std::vector<std::string> out;
    // A stack of its own instead of recursion, so nesting depth does not use up the call stack.
    // The pointers stay good because the tree is not changed during the walk.
    std::vector<const Json*> todo{&tree};
    while (!todo.empty()) {
        const Json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            if (auto it = j->find("prefab"); it != j->end() && it->is_string()) {
                const std::string& path = it->get_ref<const std::string&>();
                if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            }
            // Children in reverse so that they are visited in order of appearance.
            std::vector<const Json*> children;
            for (const Json& v : *j)
                if (v.is_structured()) children.push_back(&v);
            todo.insert(todo.end(), children.rbegin(), children.rend());
        } else if (j->is_array()) {
            // Pushed last to first, because the stack hands back the latest entry first. Plain
            // values are left out, as they cannot contain a reference.
            for (auto it = j->rbegin(); it != j->rend(); ++it)
                if (it->is_structured()) todo.push_back(&*it);
        }
    }
    return out;
}

}  // namespace scenefile
}  // namespace eng
