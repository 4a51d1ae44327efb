/*
 * Moves a counter's drawn number towards a new value while its real text changes at once. Set may
 * be called in mid-count: the running tween is killed and the next one starts from the number last
 * drawn, so the display does not jump.
 */
#include "ui/CountUpText.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "ui/UiHelpers.h"

void CountUpText::Set(eng::Text* text, double value, const Format& format) {
    if (!text) return;
    const bool drawn = eng::Engine::Current().renderer() != nullptr;
    const double from = known_ ? shown_ : value;
    known_ = true;
    to_ = value;
    ui::SetText(text, format(value));
    if (count_) count_.Kill();
    if (!drawn || from == value) {
        shown_ = value;
        text->SetDrawnText("");
        return;
    }
    from_ = from;
    shown_ = from;
    progress_ = 0;
    text->SetDrawnText(format(from));
    count_ = eng::tween::To(
                 text, [this] { return progress_; },
                 [this, text, format](float p) {
                     // From 100 to 200, a progress of 0.5 draws 150, and a Set arriving then
                     // counts on from 150.
                     progress_ = p;
                     shown_ = from_ + (to_ - from_) * double(p);
                     text->SetDrawnText(p >= 1 ? "" : format(shown_));
                 },
                 1.0f, kSeconds)
                 .SetEase(eng::Ease::OutCubic)
                 .SetRealtime();
}
