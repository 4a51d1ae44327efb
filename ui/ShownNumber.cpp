#include "ui/ShownNumber.h"

#include <cmath>
#include <utility>

#include "ui/UIRoot.h"

namespace {

// GetNumStr's unit for v >= 0: how often it divides by 1000, and the quotient it rounds.
size_t Thousands(double v, double& quotient) {
    size_t i = 0;
    while (v >= 1000 && i + 1 < UIRoot::units.size()) {
        v /= 1000;
        ++i;
    }
    quotient = v;
    return i;
}

// Kept away from the ends of a rounding interval. GetNumStr rounds a quotient below 1000 as its
// 15 significant digits read, which are within 5e-13 of it; the ends themselves are computed to
// within 1e-13.
constexpr double kMargin = 1e-9;

}  // namespace

bool ShownNumber::Reads(double value) const {
    if (!(value >= 0) || lo_ > hi_) return false;  // negative, NaN, or no range kept
    double q;
    return Thousands(value, q) == thousands_ && q >= lo_ && q <= hi_;
}

void ShownNumber::KeepRange(double value) {
    lo_ = 1;
    hi_ = 0;
    if (!(value >= 0) || std::isinf(value)) return;
    double q;
    const size_t thousands = Thousands(value, q);
    if (q >= 1000) return;  // beyond the last unit
    const int decimals = thousands > 0 ? 2 : index_ == 2 ? 2 : index_ == 1 ? 1 : 0;
    // The rounded digits as the text holds them ("12.34 kgs" -> 1234).
    double digits = 0;
    for (char c : text_) {
        if (c >= '0' && c <= '9')
            digits = digits * 10 + (c - '0');
        else if (c != '.')
            break;
    }
    const double scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    thousands_ = thousands;
    lo_ = (digits - 0.5) / scale + kMargin;
    hi_ = (digits + 0.5) / scale - kMargin;
}

bool ShownNumber::Update(double value) {
    if (known_ && Reads(value)) return false;
    std::string text =
        unit_ == Unit::Hight ? UIRoot::HightStr(value, index_) : UIRoot::GetNumStr(value, index_);
    const bool changed = !known_ || text != text_;
    text_ = std::move(text);
    known_ = true;
    KeepRange(value);
    return changed;
}
