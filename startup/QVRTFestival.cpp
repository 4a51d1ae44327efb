#include "startup/QVRTFestival.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "startup/QvrtTimeUtil.h"

const std::vector<eng::LocalDateTime>& QVRTFestival::dates() const {
    if (!dates_) {
        dates_.emplace();
        if (festivals)
            for (const std::string& text : *festivals)
                if (auto d = QvrtTimeUtil::ParseDate(text)) dates_->push_back(*d);
    }
    return *dates_;
}

std::optional<QVRTFestival> QVRTFestival::FromJson(const nlohmann::json& j) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("QVRTFestival: expected a JSON object");
    QVRTFestival f;
    auto it = j.find("festivals");
    if (it == j.end() || it->is_null()) return f;
    if (!it->is_array()) throw std::runtime_error("QVRTFestival.festivals: expected a list");
    f.festivals.emplace();
    f.festivals->reserve(it->size());
    // A list entry that is not a text is no date: it is kept as an empty text and skipped by
    // dates().
    for (const auto& e : *it) f.festivals->push_back(e.is_string() ? e.get<std::string>() : "");
    return f;
}
