/*
 * Keeps the table of component factories by name and turns JSON fields into typed values. The
 * field readers share one pattern: look the key up, return false silently when it is absent, check
 * the JSON type, and write the result only once the whole value has passed. A value that fails is
 * reported through the build context and the caller's variable keeps what it held, so defaults set
 * beforehand survive.
 */
#include "engine/core/Serialization.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace eng {
namespace {

// Looked up for every component a file names: hashed, not ordered.
std::unordered_map<std::string, ComponentRegistry::Factory>& Registry() {
    // Built on first use, so components that register themselves during static initialisation of
    // other source files find the map ready, whatever order those files are initialised in.
    static std::unordered_map<std::string, ComponentRegistry::Factory> r;
    return r;
}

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

// A number as a float (as get<float> converts it).
float AsFloat(const Json& e) {
    switch (e.type()) {
        case Json::value_t::number_float:
            return static_cast<float>(e.get_ref<const Json::number_float_t&>());
        case Json::value_t::number_integer:
            return static_cast<float>(e.get_ref<const Json::number_integer_t&>());
        // Anything else is read as unsigned, and get_ref throws if the value is of another type,
        // so callers must check is_number() first, as ReadFloats does.
        default:
            return static_cast<float>(e.get_ref<const Json::number_unsigned_t&>());
    }
}

// Short lists of numbers are read by every rectangle and colour of a file: straight from the
// list, without the JSON iterators.
bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, size_t& count) {
    if (!v.is_array()) return false;
    const Json::array_t& list = v.get_ref<const Json::array_t&>();
    if (list.size() < minCount || list.size() > maxCount) return false;
    // Every element is checked before the first is written, so a list such as [1, "x"] leaves both
    // out and count untouched.
    for (const Json& e : list)
        if (!e.is_number()) return false;
    count = list.size();
    for (size_t i = 0; i < count; ++i) out[i] = AsFloat(list[i]);
    return true;
}

// A number that converts to int without overflow (a fraction is cut, as a cast does).
bool FitsInt(const Json& v) {
    // Unsigned values are tested first because is_number_integer() is true for them too, and a
    // huge one read as int64_t could turn negative. 3000000000 is above 2147483647 and is refused
    // here.
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // The bounds are one wider and exclusive because the cast cuts towards zero: 2147483647.5
    // still becomes 2147483647, while 2147483648.0 is refused. NaN fails both comparisons.
    return d > double(std::numeric_limits<int>::min()) - 1 &&
           d < double(std::numeric_limits<int>::max()) + 1;
}

}  // namespace

void ComponentRegistry::Register(const std::string& name, Factory f) {
    // Registering a name again replaces the earlier factory.
    Registry()[name] = std::move(f);
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& name) {
    return Registry().count(name) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    // The hashed map has no defined order; sorting makes the result the same for the same set of
    // names.
    std::sort(out.begin(), out.end());
    return out;
}

// One look-up per field read: the value, or return false when it is absent.
#define ENG_FIELD_OR_RETURN(key)   \
    const Json* found = Find(key); \
    if (!found) return false;      \
    const Json& v = *found;

bool FieldReader::Read(const char* key, bool& out) {
    // The macro declares v, used below, and leaves the method without an error when the key is
    // absent.
    ENG_FIELD_OR_RETURN(key);
    if (v.is_boolean()) {
        out = v.get<bool>();
    } else if (v.is_number_integer()) {
        // Whole numbers serve as flags, 0 being false and others true; a number written with a
        // fraction, such as 1.0, is reported instead.
        out = v.get<int64_t>() != 0;
    } else {
        Error(key, std::string("expected a flag, found ") + KindName(v));
        return false;
    }
    return true;
}

bool FieldReader::Read(const char* key, int& out) {
    ENG_FIELD_OR_RETURN(key);
    if (!v.is_number()) {
        Error(key, std::string("expected a whole number, found ") + KindName(v));
        return false;
    }
    if (!FitsInt(v)) {
        Error(key, "expected a whole number, found " + v.dump() + " (out of range)");
        return false;
    }
    // A fraction is dropped without a report: 2.7 is read as 2.
    out = v.get<int>();
    return true;
}

bool FieldReader::Read(const char* key, float& out) {
    ENG_FIELD_OR_RETURN(key);
    if (!v.is_number()) {
        Error(key, std::string("expected a number, found ") + KindName(v));
        return false;
    }
    out = v.get<float>();
    return true;
}

bool FieldReader::Read(const char* key, double& out) {
    ENG_FIELD_OR_RETURN(key);
    if (!v.is_number()) {
        Error(key, std::string("expected a number, found ") + KindName(v));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool FieldReader::Read(const char* key, std::string& out) {
    ENG_FIELD_OR_RETURN(key);
    if (!v.is_string()) {
        Error(key, std::string("expected a text, found ") + KindName(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool FieldReader::Read(const char* key, Vec2& out) {
    ENG_FIELD_OR_RETURN(key);
    float f[2];
    size_t n = 0;
    if (!ReadFloats(v, f, 2, 2, n)) {
        Error(key, "expected [x, y]");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool FieldReader::Read(const char* key, Vec3& out) {
    ENG_FIELD_OR_RETURN(key);
    // The third element is optional and stays 0 when missing, so [4, 5] gives (4, 5, 0).
    float f[3] = {0, 0, 0};
    size_t n = 0;
    if (!ReadFloats(v, f, 2, 3, n)) {
        Error(key, "expected [x, y, z]");
        return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldReader::Read(const char* key, Quat& out) {
    Vec3 e;
    // The Vec3 overload does the look-up and the reporting, so angles follow its rules: [0, 90] is
    // accepted with z as 0.
    if (!Read(key, e)) return false;
    out = Quat::Euler(e);
    return true;
}

bool FieldReader::Read(const char* key, Color& out) {
    ENG_FIELD_OR_RETURN(key);
    if (v.is_string()) {
        // Parsed into a local, so a text that fails to parse cannot leave out half changed.
        Color c;
        if (!Color::Parse(v.get<std::string>(), c)) {
            Error(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        out = c;
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    size_t n = 0;
    if (!ReadFloats(v, f, 3, 4, n)) {
        Error(key, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
        return false;
    }
    // Three numbers mean an opaque colour: [1, 0, 0] gets alpha 1. The components are passed on as
    // given, with no range check here.
    out = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
    return true;
}

// Shared by the list overloads. One unfit element rejects the whole list: [1, 2, "x"] read as
// whole numbers reports one error and keeps the old contents. An empty list is valid and empties
// out. The ok test must accept only elements that get<T>() can convert, since nothing checks them
// after it.
template <class T>
static bool ReadList(FieldReader& r, const Json& v, const char* key, std::vector<T>& out,
                     bool (*ok)(const Json&), const char* what) {
    if (!v.is_array()) {
        r.Error(key, std::string("expected a list of ") + what);
        return false;
    }
    std::vector<T> tmp;
    for (auto& e : v) {
        if (!ok(e)) {
            r.Error(key, std::string("expected a list of ") + what);
            return false;
        }
        tmp.push_back(e.get<T>());
    }
    out = std::move(tmp);
    return true;
}

bool FieldReader::Read(const char* key, std::vector<int>& out) {
    ENG_FIELD_OR_RETURN(key);
    // With FitsInt as the test, elements follow the single int rule: [1.9, 3] becomes 1 and 3, and
    // one out-of-range number rejects the list.
    return ReadList<int>(*this, v, key, out, FitsInt, "whole numbers");
}

bool FieldReader::Read(const char* key, std::vector<float>& out) {
    ENG_FIELD_OR_RETURN(key);
    return ReadList<float>(
        *this, v, key, out, [](const Json& e) { return e.is_number(); }, "numbers");
}

bool FieldReader::Read(const char* key, std::vector<std::string>& out) {
    ENG_FIELD_OR_RETURN(key);
    return ReadList<std::string>(
        *this, v, key, out, [](const Json& e) { return e.is_string(); }, "texts");
}

bool FieldReader::ReadEnum(const char* key, int& out,
                           std::initializer_list<std::pair<const char*, int>> names) {
    ENG_FIELD_OR_RETURN(key);
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        for (auto& [n, val] : names) {
            // The match is exact, including case. A text that matches nothing and a value that is
            // not a text both fall through to the same error below.
            if (s == n) {
                out = val;
                return true;
            }
        }
    }
    std::string accepted;
    // Joins the names for the message: Left and Right give "Left, Right".
    for (auto& [n, val] : names) accepted += (accepted.empty() ? "" : ", ") + std::string(n);
    Error(key, "expected one of " + accepted);
    return false;
}

}  // namespace eng
