// QVRTFestival: the remote list of public holidays (JSON, exact field names).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Clock.h"

struct QVRTFestival {
    // The holiday dates as date texts ("2024-10-01"); nullopt when the file has none.
    std::optional<std::vector<std::string>> festivals;

    // The dates of `festivals`, parsed once on first use with the general date parser; entries
    // that are not texts or not dates are skipped.
    const std::vector<eng::LocalDateTime>& dates() const;

    // nullopt for JSON null (no record). Throws std::runtime_error when the value is neither
    // null nor an object, or "festivals" is neither absent, null nor a list.
    static std::optional<QVRTFestival> FromJson(const nlohmann::json& j);

  private:
    mutable std::optional<std::vector<eng::LocalDateTime>> dates_;
};
