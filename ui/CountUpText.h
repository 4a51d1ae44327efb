// CountUpText: a counter (money, weight, keys) whose drawn number counts up or down to its new
// value over 0.4 s of real time. The text itself, which the rules and the console read, holds
// the new value at once; only what the window draws counts (Text::SetDrawnText). Headless runs
// draw nothing and skip the count.
//
//   money_.Set(MoneyTxt.get(), data->Money, [](double v) { return UIRoot::GetNumStr(v, 0); });
#pragma once

#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace eng {
class Text;
}

class CountUpText {
  public:
    static constexpr float kSeconds = 0.4f;
    using Format = std::function<std::string(double)>;

    // Shows `value` on `text`, counting from the value it showed before (the first value shows
    // at once).
    void Set(eng::Text* text, double value, const Format& format);

  private:
    bool known_ = false;
    double from_ = 0, to_ = 0, shown_ = 0;
    float progress_ = 0;
    eng::Tweener count_;
};
