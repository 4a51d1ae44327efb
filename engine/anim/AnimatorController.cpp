/*
 * Builds an animation controller from a parsed JSON document and samples its curves. Parameters
 * are read first, then clips, then layers, because layers refer to the other two by name and each
 * name is turned into an index the moment it is met. The helpers report a bad value by throwing,
 * with its place in the document as a prefix; the loader catches that and hands back a null
 * pointer and the message. Keys and events are sorted while loading, and curve sampling relies on
 * that order.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

namespace {

// A parse failure at a place in the file.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being [[noreturn]] lets a caller end on this call without a return value, as `stateIndex` does,
// and lets `ch` stay unset in the unknown-channel branch. A message reads like "clips.Bite.length:
// must not be negative".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ParseError(where + ": " + what);
}

// Checks the kind before converting, so a wrong value is reported with its place instead of by the
// library's own exception. Whole numbers pass too: 2 gives 2.0.
float Number(const Json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    return v.get<float>();
}

// Takes exactly three numbers. The three components share one `where`, so an error names the whole
// key and not the component at fault.
Vec3 Vector(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) Fail(where, "expected [x, y, z]");
    return {Number(v[0], where), Number(v[1], where), Number(v[2], where)};
}

// Narrows the half-open range [a, b) from both ends; a text of blanks ends with a == b and gives
// an empty string. Blanks inside stay: " a b " becomes "a b". The casts are needed because
// std::isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

}  // namespace

Vec3 AnimatorController::Curve::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The two returns above rule out both ends, so
    // `it` is a real key and `it - 1` exists. With keys at 0, 1, 1, 2 and time 1, it lands on the
    // key at 2 and the blend starts from the second key at 1, so two keys at one time make a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    return Vec3::Lerp(a.value, b.value, f);
}

// Linear search by exact name; -1 means not found. The loader's callers turn -1 into an error
// before using the result as an index.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

// Like FindParameter, gives an index or -1. It sees only clips already added, so states can be
// resolved only after the clip loop has finished.
int AnimatorController::FindClip(const std::string& name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return int(i);
    return -1;
}

// Returns the finished controller, or null with `error` filled in; on success `error` is left as
// it was. A failure part way drops the half-built controller with its shared pointer, so a caller
// never sees one. Exceptions other than the two kinds caught below pass through.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc,
                                                                 std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!doc.is_object()) Fail("file", "expected a JSON object");

        // ---- parameters
        if (doc.contains("parameters")) {
            // `doc` is const, and operator[] on a const object must not be given a missing key,
            // hence the contains() test before each optional member here and below.
            const Json& ps = doc["parameters"];
            if (!ps.is_object()) Fail("parameters", "expected an object of name -> default");
            for (auto& [name, v] : ps.items()) {
                std::string where = "parameters." + name;
                Parameter p{name};
                if (v.is_boolean()) {
                    p.type = ParamType::Bool;
                    // Defaults of each kind are kept in one float field, so a bool becomes 1 or 0.
                    p.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
                } else if (v.is_number()) {
                    // A bare number makes a Float parameter even when it is whole: 3 is a float,
                    // {"int": 3} an int.
                    p.type = ParamType::Float;
                    p.defaultValue = v.get<float>();
                } else if (v.is_object() && v.contains("int") && v["int"].is_number()) {
                    // Read as a double: a value beyond int would make the conversion undefined.
                    const double d = v["int"].get<double>();
                    // Written as a negated range test so that a NaN, which fails both comparisons,
                    // is refused as well.
                    if (!(d >= double(std::numeric_limits<int>::min()) &&
                          d <= double(std::numeric_limits<int>::max())))
                        Fail(where + ".int", "expected a whole number within the int range");
                    p.type = ParamType::Int;
                    // A fraction is dropped toward zero: 2.7 becomes 2 and -2.7 becomes -2.
                    p.defaultValue = float(std::trunc(d));
                } else if (v.is_string() && v.get<std::string>() == "trigger") {
                    p.type = ParamType::Trigger;
                } else {
                    Fail(where, "expected true/false, a number, {\"int\": n} or \"trigger\"");
                }
                c->parameters_.push_back(std::move(p));
            }
        }

        // Gives each pair of path and channel one index, adding it at first use. Two clips that
        // both turn "Jaw" get the same binding for its rotation, while its position is a separate
        // one. An index is returned because growing the vector would invalidate a reference.
        auto bindingOf = [&](const std::string& path, Channel ch) {
            for (size_t i = 0; i < c->bindings_.size(); ++i)
                if (c->bindings_[i].path == path && c->bindings_[i].channel == ch) return int(i);
            c->bindings_.push_back({path, ch});
            return int(c->bindings_.size() - 1);
        };

        // ---- clips
        if (!doc.contains("clips") || !doc["clips"].is_object())
            Fail("clips", "expected an object of clips by name");
        for (auto& [name, cj] : doc["clips"].items()) {
            std::string where = "clips." + name;
            if (!cj.is_object()) Fail(where, "expected an object");
            Clip clip;
            clip.name = name;
            if (!cj.contains("length")) Fail(where, "missing \"length\"");
            clip.length = Number(cj["length"], where + ".length");
            // Zero is allowed. The length must be known before the events are read, since their
            // times are checked against it.
            if (clip.length < 0) Fail(where + ".length", "must not be negative");
            if (cj.contains("loop")) {
                if (!cj["loop"].is_boolean()) Fail(where + ".loop", "expected true or false");
                clip.loop = cj["loop"].get<bool>();
            }
            if (cj.contains("curves")) {
                const Json& cs = cj["curves"];
                if (!cs.is_object()) Fail(where + ".curves", "expected an object of paths");
                for (auto& [path, chans] : cs.items()) {
                    std::string wp = where + ".curves." + path;
                    if (!chans.is_object()) Fail(wp, "expected an object of channels");
                    for (auto& [chName, keys] : chans.items()) {
                        std::string wc = wp + "." + chName;
                        Channel ch;
                        if (chName == "position") {
                            ch = Channel::Position;
                        } else if (chName == "rotation") {
                            ch = Channel::Rotation;
                        } else if (chName == "scale") {
                            ch = Channel::Scale;
                        } else {
                            Fail(wc, "unknown channel (position, rotation or scale)");
                        }
                        if (!keys.is_array() || keys.empty())
                            Fail(wc, "expected a list of [time, [x, y, z]] keys");
                        Curve curve;
                        curve.binding = bindingOf(path, ch);
                        for (size_t k = 0; k < keys.size(); ++k) {
                            std::string wk = wc + "[" + std::to_string(k) + "]";
                            const Json& kj = keys[k];
                            if (!kj.is_array() || kj.size() != 2)
                                Fail(wk, "expected [time, [x, y, z]]");
                            curve.keys.push_back({Number(kj[0], wk), Vector(kj[1], wk)});
                        }
                        // Keys may be listed in any order, but Evaluate's binary search needs them
                        // ascending. The sort is stable so that keys with equal times keep their
                        // listed order, which decides the values on either side of a jump.
                        std::stable_sort(
                            curve.keys.begin(), curve.keys.end(),
                            [](const Key& a, const Key& b) { return a.time < b.time; });
                        clip.curves.push_back(std::move(curve));
                    }
                }
            }
            if (cj.contains("events")) {
                const Json& es = cj["events"];
                if (!es.is_array()) Fail(where + ".events", "expected a list");
                for (size_t k = 0; k < es.size(); ++k) {
                    std::string we = where + ".events[" + std::to_string(k) + "]";
                    const Json& ej = es[k];
                    if (!ej.is_object()) Fail(we, "expected an object");
                    ClipEvent ev;
                    if (!ej.contains("time")) Fail(we, "missing \"time\"");
                    ev.time = Number(ej["time"], we + ".time");
                    // Both ends count as inside: a clip of length 2 takes events at 0 and at 2,
                    // and a clip of length 0 only at 0.
                    if (ev.time < 0 || ev.time > clip.length)
                        Fail(we + ".time", "must lie within the clip (0 to its length)");
                    if (!ej.contains("function") || !ej["function"].is_string() ||
                        ej["function"].get<std::string>().empty())
                        Fail(we, "missing \"function\"");
                    ev.event.function = ej["function"].get<std::string>();
                    if (ej.contains("int")) {
                        // Stricter than an int parameter's default: 3.0 is stored as a
                        // floating-point number and is refused here.
                        if (!ej["int"].is_number_integer())
                            Fail(we + ".int", "expected a whole number");
                        ev.event.intParameter = ej["int"].get<int>();
                    }
                    if (ej.contains("float")) ev.event.floatParameter = Number(ej["float"], we);
                    if (ej.contains("string")) {
                        if (!ej["string"].is_string()) Fail(we + ".string", "expected a text");
                        ev.event.stringParameter = ej["string"].get<std::string>();
                    }
                    clip.events.push_back(std::move(ev));
                }
                // Puts events in time order, with events at the same time kept in the order they
                // were listed.
                std::stable_sort(
                    clip.events.begin(), clip.events.end(),
                    [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
            }
            c->clips_.push_back(std::move(clip));
        }

        // ---- layers
        if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
            Fail("layers", "expected a list of at least one layer");
        const Json& ls = doc["layers"];
        for (size_t li = 0; li < ls.size(); ++li) {
            std::string where = "layers[" + std::to_string(li) + "]";
            const Json& lj = ls[li];
            if (!lj.is_object()) Fail(where, "expected an object");
            Layer layer;
            if (lj.contains("name") && lj["name"].is_string()) layer.name = lj["name"];
            if (lj.contains("while")) {
                if (!lj["while"].is_string()) Fail(where + ".while", "expected a parameter name");
                // Only a Bool parameter can gate a layer; an unknown name and a parameter of
                // another kind give the same error.
                layer.whileParam = c->FindParameter(lj["while"].get<std::string>());
                if (layer.whileParam < 0 ||
                    c->parameters_[size_t(layer.whileParam)].type != ParamType::Bool)
                    Fail(where + ".while", "expected the name of a bool parameter");
            }
            if (!lj.contains("states") || !lj["states"].is_object() || lj["states"].empty())
                Fail(where + ".states", "expected an object of states by name");
            for (auto& [name, sj] : lj["states"].items()) {
                std::string ws = where + ".states." + name;
                if (!sj.is_object() || !sj.contains("clip") || !sj["clip"].is_string())
                    Fail(ws, "expected {\"clip\": name}");
                State st;
                st.name = name;
                // Stored as an index into `clips_`, so several states may share one clip.
                st.clip = c->FindClip(sj["clip"].get<std::string>());
                if (st.clip < 0)
                    Fail(ws + ".clip", "unknown clip '" + sj["clip"].get<std::string>() + "'");
                if (sj.contains("speed")) {
                    const Json& sp = sj["speed"];
                    if (sp.is_number()) {
                        st.speed = sp.get<float>();
                    } else if (sp.is_string()) {
                        // A text names a parameter, kept as an index, in place of a fixed number.
                        // It must be a Float parameter; an Int one is refused.
                        st.speedParam = c->FindParameter(sp.get<std::string>());
                        if (st.speedParam < 0 ||
                            c->parameters_[size_t(st.speedParam)].type != ParamType::Float)
                            Fail(ws + ".speed", "expected a number or a float parameter's name");
                    } else {
                        Fail(ws + ".speed", "expected a number or a float parameter's name");
                    }
                }
                layer.states.push_back(std::move(st));
            }
            // Searches only the layer being read, so two layers may reuse a state name without
            // touching each other. It must be called after the loop above has added the states.
            auto stateIndex = [&](const std::string& name, const std::string& w) {
                for (size_t i = 0; i < layer.states.size(); ++i)
                    if (layer.states[i].name == name) return int(i);
                Fail(w, "unknown state '" + name + "'");
            };
            if (!lj.contains("default") || !lj["default"].is_string())
                Fail(where + ".default", "expected the name of a state");
            layer.defaultState = stateIndex(lj["default"].get<std::string>(), where + ".default");
            if (lj.contains("transitions")) {
                const Json& ts = lj["transitions"];
                if (!ts.is_array()) Fail(where + ".transitions", "expected a list");
                for (size_t ti = 0; ti < ts.size(); ++ti) {
                    std::string wt = where + ".transitions[" + std::to_string(ti) + "]";
                    const Json& tj = ts[ti];
                    if (!tj.is_object() || !tj.contains("from") || !tj["from"].is_string() ||
                        !tj.contains("to") || !tj["to"].is_string())
                        Fail(wt, "expected {\"from\": state, \"to\": state, ...}");
                    Transition tr;
                    std::string from = tj["from"];
                    // "*" is stored as -1, meaning no particular source state; which states it
                    // covers is settled when the `outgoing` lists are built below.
                    tr.from = from == "*" ? -1 : stateIndex(from, wt + ".from");
                    tr.to = stateIndex(tj["to"].get<std::string>(), wt + ".to");
                    if (tj.contains("exit")) {
                        tr.exit = Number(tj["exit"], wt + ".exit");
                        // Refuses zero, negatives and NaN. Negative values must stay out because
                        // the check further down reads a negative exit as none given.
                        if (!(tr.exit > 0)) Fail(wt + ".exit", "must be greater than 0");
                    }
                    if (tj.contains("when")) {
                        const Json& ws = tj["when"];
                        if (!ws.is_array()) Fail(wt + ".when", "expected a list of conditions");
                        for (auto& cj : ws) {
                            if (!cj.is_string()) Fail(wt + ".when", "expected texts");
                            tr.conditions.push_back(
                                c->ParseCondition(cj.get<std::string>(), wt + ".when"));
                        }
                    }
                    // With neither, nothing would say when to take the transition. An empty "when"
                    // list counts as no conditions.
                    if (tr.exit < 0 && tr.conditions.empty())
                        Fail(wt, "needs an \"exit\" time or conditions");
                    layer.transitions.push_back(std::move(tr));
                }
            }
            // Gives each state the indices of the transitions that can leave it, in listed order.
            // A "*" transition goes to every state but its own target, so it cannot re-enter that
            // state; an explicit one from a state to itself is kept. With Bite (0) and Idle (1),
            // and the transitions Idle to Bite (0) and "*" to Idle (1), Bite gets [1] and Idle
            // gets [0].
            for (size_t si = 0; si < layer.states.size(); ++si)
                for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
                    const Transition& tr = layer.transitions[ti];
                    if (tr.from >= 0 ? tr.from == int(si) : tr.to != int(si))
                        layer.states[si].outgoing.push_back(int(ti));
                }
            c->layers_.push_back(std::move(layer));
        }
    } catch (const ParseError& e) {
        error = e.what();
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Covers errors the JSON library raises itself; their text lacks the place prefix that
        // Fail adds.
        error = e.what();
        return nullptr;
    }
    return c;
}

// Reads "name op number" for Float and Int parameters, or "name" and "!name" for flags. The
// comparison forms are tried first, and a text without an operator falls through to the flag form.
// Parameters must already be loaded.
AnimatorController::Condition AnimatorController::ParseCondition(const std::string& text,
                                                                 const std::string& where) const {
    std::string s = Trim(text);
    Condition cond;
    static const struct {
        const char* token;
        Condition::Op op;
    } kOps[] = {{"==", Condition::Op::Equal},
                {"!=", Condition::Op::NotEqual},
                {">", Condition::Op::Greater},
                {"<", Condition::Op::Less}};
    for (auto& o : kOps) {
        size_t at = s.find(o.token);
        // An operator at the very start has no name before it, so it is not taken as a comparison.
        if (at == std::string::npos || at == 0) continue;
        std::string name = Trim(s.substr(0, at));
        std::string rhs = Trim(s.substr(at + std::string(o.token).size()));
        cond.param = FindParameter(name);
        if (cond.param < 0) Fail(where, "unknown parameter '" + name + "'");
        ParamType t = parameters_[size_t(cond.param)].type;
        if (t != ParamType::Float && t != ParamType::Int)
            Fail(where, "'" + name + "' is not a number parameter");
        char* end = nullptr;
        cond.value = std::strtof(rhs.c_str(), &end);
        // The number must use up the whole right side, so "3x" is refused; so is "x >= 3", which
        // splits at ">" and leaves "= 3". The empty case needs its own test because strtof would
        // then stop right at the terminator and look successful.
        if (rhs.empty() || (end && *end != '\0')) Fail(where, "bad number in '" + text + "'");
        cond.op = o.op;
        return cond;
    }
    bool negate = !s.empty() && s[0] == '!';
    // Trimmed again after the "!" is removed, so "! open" means the same as "!open".
    std::string name = Trim(negate ? s.substr(1) : s);
    cond.param = FindParameter(name);
    if (cond.param < 0) Fail(where, "unknown parameter '" + name + "'");
    ParamType t = parameters_[size_t(cond.param)].type;
    // A trigger can be tested only for being set; a bool can be tested both ways.
    if (t != ParamType::Bool && !(t == ParamType::Trigger && !negate))
        Fail(where, "'" + text + "' needs a bool parameter (or a trigger, without '!')");
    cond.op = negate ? Condition::Op::IsFalse : Condition::Op::IsTrue;
    return cond;
}

}  // namespace eng
