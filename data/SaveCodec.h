// SaveCodec: writing saved records as JSON and merging stored JSON over defaults, driven by each
// record's Fields(self, visitor) list (the rules are in BaseSaveInfo.h).
//
// Included only by the records' source files, which instantiate SaveInfo<T> for their type:
//   template class SaveInfo<PlayerData>;
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/BaseSaveInfo.h"
#include "engine/core/Math.h"

namespace savecodec {

using Json = nlohmann::json;

template <class T>
inline constexpr bool kIsRecord = std::is_base_of_v<BaseSaveInfo, T>;
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// A float as the JSON number of its shortest decimal form, so 0.1f is written as 0.1 and reads
// back as the same float. JSON has no infinity: an infinite value is written as the largest
// finite one of its sign (it reads back as that, not as the field's default); NaN is written as
// null, which reads back as the field's default.
Json FloatToJson(float v);
// A double as a JSON number, infinities as the largest finite double of their sign, NaN as null.
Json DoubleToJson(double v);

// Scalar reads: false when the value has the wrong type or does not fit.
bool ReadScalar(const Json& j, bool& out);
bool ReadScalar(const Json& j, int32_t& out);
bool ReadScalar(const Json& j, int64_t& out);
bool ReadScalar(const Json& j, float& out);
bool ReadScalar(const Json& j, double& out);
bool ReadScalar(const Json& j, std::string& out);
bool ReadScalar(const Json& j, eng::Vec3& out);  // {"x", "y", "z"}

// "Saved record PlayerData: field WorldDatas[0].ItemIndex: <what>; its default is kept".
void ReportBadField(const std::string& path, const char* what);

// ------------------------------------------------------------------ writing

template <class F>
Json Encode(const F& f);

struct Writer {
    Json& out;
    template <class F>
    void operator()(const char* name, const F& field) {
        out[name] = Encode(field);
    }
};

template <class F>
Json Encode(const F& f) {
    if constexpr (kIsRecord<F>) {
        Json j = Json::object();
        Writer w{j};
        F::Fields(f, w);
        return j;
    } else if constexpr (IsOptional<F>::value) {
        return f ? Encode(*f) : Json(nullptr);
    } else if constexpr (IsMap<F>::value) {
        Json j = Json::object();
        for (const auto& [k, v] : f) j[k] = Encode(v);
        return j;
    } else if constexpr (IsVector<F>::value) {
        Json a = Json::array();
        for (const auto& e : f) {
            if constexpr (std::is_same_v<typename F::value_type, bool>) {
                a.push_back(bool(e));  // vector<bool> hands out proxies
            } else {
                a.push_back(Encode(e));
            }
        }
        return a;
    } else if constexpr (std::is_same_v<F, float>) {
        return FloatToJson(f);
    } else if constexpr (std::is_same_v<F, double>) {
        return DoubleToJson(f);
    } else if constexpr (std::is_same_v<F, eng::Vec3>) {
        return Json{{"x", FloatToJson(f.x)}, {"y", FloatToJson(f.y)}, {"z", FloatToJson(f.z)}};
    } else {
        return Json(f);
    }
}

// ------------------------------------------------------------------ writing text

// The text of a float as FloatToJson(v).dump() reads: the shortest decimal that reads back as
// the float (a whole number with ".0"), the largest finite value for an infinity, null for NaN.
void AppendFloat(std::string& out, float v);
// A double, an integer, a text or a flag as Json(v).dump() writes it.
void AppendDouble(std::string& out, double v);
void AppendString(std::string& out, const std::string& v);
void AppendInteger(std::string& out, int64_t v);

template <class F>
void AppendText(std::string& out, const F& f);

// The fields of a record as (name, text) pairs, put in name order as a JSON object keeps them.
struct TextWriter {
    std::vector<std::pair<const char*, std::string>>& fields;
    template <class F>
    void operator()(const char* name, const F& field) {
        std::string text;
        AppendText(text, field);
        fields.emplace_back(name, std::move(text));
    }
};

void AppendObject(std::string& out, std::vector<std::pair<const char*, std::string>>& fields);

// Encode(f).dump() without building the JSON value on the way.
template <class F>
void AppendText(std::string& out, const F& f) {
    if constexpr (kIsRecord<F>) {
        std::vector<std::pair<const char*, std::string>> fields;
        TextWriter w{fields};
        F::Fields(f, w);
        AppendObject(out, fields);
    } else if constexpr (IsOptional<F>::value) {
        if (f) {
            AppendText(out, *f);
        } else {
            out += "null";
        }
    } else if constexpr (IsMap<F>::value) {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : f) {  // a std::map with text keys is in a JSON object's order
            if (!first) out += ',';
            first = false;
            AppendString(out, k);
            out += ':';
            AppendText(out, v);
        }
        out += '}';
    } else if constexpr (IsVector<F>::value) {
        out += '[';
        bool first = true;
        for (const auto& e : f) {
            if (!first) out += ',';
            first = false;
            if constexpr (std::is_same_v<typename F::value_type, bool>) {
                out += bool(e) ? "true" : "false";
            } else {
                AppendText(out, e);
            }
        }
        out += ']';
    } else if constexpr (std::is_same_v<F, float>) {
        AppendFloat(out, f);
    } else if constexpr (std::is_same_v<F, double>) {
        AppendDouble(out, f);
    } else if constexpr (std::is_same_v<F, eng::Vec3>) {
        out += "{\"x\":";
        AppendFloat(out, f.x);
        out += ",\"y\":";
        AppendFloat(out, f.y);
        out += ",\"z\":";
        AppendFloat(out, f.z);
        out += '}';
    } else if constexpr (std::is_same_v<F, bool>) {
        out += f ? "true" : "false";
    } else if constexpr (std::is_integral_v<F>) {
        AppendInteger(out, int64_t(f));
    } else if constexpr (std::is_same_v<F, std::string>) {
        AppendString(out, f);
    } else {
        out += Json(f).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// ------------------------------------------------------------------ merging

template <class T>
void FillRecord(T& receiver, const Json* stored, const std::string& path);

template <class F>
void MergeField(F& field, const Json* stored, const std::string& path);

struct Merger {
    const Json& stored;
    const std::string& path;
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = stored.find(name);
        MergeField(field, it == stored.end() ? nullptr : &*it, path + "." + name);
    }
};

template <class T>
void FillRecord(T& receiver, const Json* stored, const std::string& path) {
    receiver.InitDefault();
    if (!stored || stored->is_null()) return;
    if (!stored->is_object()) {
        ReportBadField(path, "is not a record");
        return;
    }
    Merger m{*stored, path};
    T::Fields(receiver, m);
}

// A whole list of plain values; false (receiver untouched) when an element does not read.
template <class E, class A>
bool ReadPlainList(const Json& j, std::vector<E, A>& out) {
    std::vector<E, A> list;
    list.reserve(j.size());
    for (const Json& e : j) {
        E v{};
        if (!ReadScalar(e, v)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

template <class F>
void MergeField(F& field, const Json* stored, const std::string& path) {
    if constexpr (kIsRecord<F>) {
        if (!stored || stored->is_null()) return;  // a missing nested record keeps its default
        FillRecord(field, stored, path);
    } else if constexpr (IsVector<F>::value) {
        using E = typename F::value_type;
        if (!stored || stored->is_null()) return;
        if (!stored->is_array()) {
            ReportBadField(path, "is not a list");
            return;
        }
        if (stored->empty()) return;  // an empty stored list keeps the default
        if constexpr (kIsRecord<E>) {
            if ((*stored)[0].is_null()) {
                // The list is taken whole; elements that are absent become default records.
                F list(stored->size());
                for (size_t k = 0; k < stored->size(); ++k)
                    FillRecord(list[k], &(*stored)[k], path + "[" + std::to_string(k) + "]");
                field = std::move(list);
                return;
            }
            for (size_t k = 0; k < stored->size(); ++k) {
                std::string at = path + "[" + std::to_string(k) + "]";
                if (k < field.size()) {
                    FillRecord(field[k], &(*stored)[k], at);
                } else {
                    E fresh;
                    FillRecord(fresh, &(*stored)[k], at);
                    field.push_back(std::move(fresh));
                }
            }
        } else {
            if (!ReadPlainList(*stored, field)) ReportBadField(path, "has an unreadable element");
        }
    } else if constexpr (IsOptional<F>::value) {
        using M = typename F::value_type;
        static_assert(IsMap<M>::value, "optional fields of saved records are maps");
        if (!stored || stored->is_null()) return;
        if (!stored->is_object()) {
            ReportBadField(path, "is not a map");
            return;
        }
        M map;
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            typename M::mapped_type v{};
            if (!ReadScalar(it.value(), v)) {
                ReportBadField(path + "." + it.key(), "has the wrong type");
                return;
            }
            map.emplace(it.key(), v);
        }
        field = std::move(map);
    } else {
        if (!stored) {
            field = F{};  // stored without this field: it reads as 0 / false
            return;
        }
        F v{};
        if (ReadScalar(*stored, v)) {
            field = v;
        } else {
            ReportBadField(path, "has the wrong type");
        }
    }
}

}  // namespace savecodec

template <class T>
void SaveInfo<T>::Fill(const nlohmann::json* stored) {
    savecodec::FillRecord(static_cast<T&>(*this), stored, T::kRecordName);
}

template <class T>
nlohmann::json SaveInfo<T>::ToJson() const {
    return savecodec::Encode(static_cast<const T&>(*this));
}

template <class T>
std::string SaveInfo<T>::ToJsonText() const {
    std::string out;
    out.reserve(1024);
    savecodec::AppendText(out, static_cast<const T&>(*this));
    return out;
}
