#include "data/SaveCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace savecodec {

namespace {

// The shortest decimal text of a float and the double it reads as, for the floats written
// lately: a record is written out again and again (the state, every save) with most of its
// values unchanged, and finding the shortest text is most of what writing a float costs. A
// direct-mapped table by the float's bits, one per thread.
struct FloatText {
    uint32_t bits = 0;
    bool used = false;
    uint8_t length = 0;
    char text[24];  // a float's shortest text has 15 characters at most
    double value = 0;
};
constexpr size_t kFloatTexts = 4096;

// The entry of finite `v`, filled in when it holds another float.
const FloatText& TextOf(float v) {
    thread_local std::vector<FloatText> table(kFloatTexts);
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    FloatText& e = table[(bits ^ (bits >> 12) ^ (bits >> 22)) & (kFloatTexts - 1)];
    if (e.used && e.bits == bits) return e;
    e.used = true;
    e.bits = bits;
    auto [end, ec] = std::to_chars(e.text, e.text + sizeof e.text, v);
    e.length = ec == std::errc() ? uint8_t(end - e.text) : 0;
    e.value = v;
    if (e.length) std::from_chars(e.text, end, e.value);
    return e;
}

}  // namespace

Json FloatToJson(float v) {
    if (std::isnan(v)) return Json(nullptr);
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    return Json(TextOf(v).value);
}

Json DoubleToJson(double v) {
    if (std::isnan(v)) return Json(nullptr);
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<double>::max(), v);
    return Json(v);
}

void AppendFloat(std::string& out, float v) {
    if (std::isnan(v)) {
        out += "null";
        return;
    }
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    const FloatText& e = TextOf(v);
    if (!e.length) {
        out += FloatToJson(v).dump();
        return;
    }
    const std::string_view text(e.text, e.length);
    out += text;
    // A number written without a fraction or an exponent reads as an integer: the stored record
    // keeps floats recognisable, as a JSON library writes a double that is a whole number.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendDouble(std::string& out, double v) {
    out += DoubleToJson(v).dump();
}

void AppendString(std::string& out, const std::string& v) {
    // Plain printable ASCII needs no escape; anything else is written by the JSON library.
    for (char c : v) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            out += Json(v).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    out += v;
    out += '"';
}

void AppendInteger(std::string& out, int64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(end - buf));
}

void AppendObject(std::string& out, std::vector<std::pair<const char*, std::string>>& fields) {
    std::sort(fields.begin(), fields.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
    out += '{';
    bool first = true;
    for (const auto& [name, text] : fields) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;  // a field name of the record's code: plain ASCII
        out += "\":";
        out += text;
    }
    out += '}';
}

namespace {

template <class I>
bool ReadInteger(const Json& j, I& out) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > uint64_t(L::max())) return false;
        out = I(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i < int64_t(L::min()) || i > int64_t(L::max())) return false;
        out = I(i);
        return true;
    }
    if (j.is_number_float()) {
        // Accepted when it is a whole number that fits (a record edited by hand, "3.0").
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        // The upper bound is -min because the int64_t maximum is not exact as a double: it rounds
        // up to 2^63, which does not fit. For int32_t, 2147483647.0 passes and 2147483648.0 is
        // refused.
        if (d < double(L::min()) || d >= -double(L::min())) return false;
        out = I(d);
        return true;
    }
    return false;
}

}  // namespace

bool ReadScalar(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool ReadScalar(const Json& j, int32_t& out) {
    return ReadInteger(j, out);
}
bool ReadScalar(const Json& j, int64_t& out) {
    return ReadInteger(j, out);
}
bool ReadScalar(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool ReadScalar(const Json& j, float& out) {
    double d = 0;
    if (!ReadScalar(j, d)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(d) && std::fabs(d) > kMax) {
        // The shortest text of the largest float ("3.4028235e+38") reads as a double just above
        // it, which still rounds to it; anything further out does not fit.
        constexpr double kRoundsToMax = 0x1.ffffffp127;  // halfway to the next power of two
        if (std::fabs(d) >= kRoundsToMax) return false;
        d = std::copysign(kMax, d);
    }
    out = float(d);
    return true;
}
bool ReadScalar(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool ReadScalar(const Json& j, eng::Vec3& out) {
    if (!j.is_object()) return false;
    eng::Vec3 v;
    for (auto [key, slot] : {std::pair{"x", &v.x}, std::pair{"y", &v.y}, std::pair{"z", &v.z}}) {
        auto it = j.find(key);
        if (it != j.end() && !ReadScalar(*it, *slot)) return false;
    }
    out = v;
    return true;
}

void ReportBadField(const std::string& path, const char* what) {
    // "PlayerData.WorldDatas[0].ItemIndex" splits at the first dot into record "PlayerData" and
    // field "WorldDatas[0].ItemIndex". A path without a dot is the record itself.
    size_t dot = path.find('.');
    std::string record = path.substr(0, dot);
    std::string field = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    if (field.empty()) {
        eng::Log::Error("Saved record ", record, ": ", what, "; its defaults are kept");
    } else {
        eng::Log::Error("Saved record ", record, ": field ", field, " ", what,
                        "; its default is kept");
    }
}

}  // namespace savecodec
