// ShownNumber: the text of a label that shows a number and is refreshed on every frame (the
// height markers, the crowd's weight labels, the player's score). Formatting a number costs far
// more than comparing two, so the text is kept with the range of values that read the same (the
// rounding interval of its digits, in the same unit) and the number is formatted again only when a
// value leaves that range.
//
//   if (hightText_.Update(h)) label->SetText(hightText_.text());
//
// The texts are UIRoot::GetNumStr(value, index), or UIRoot::HightStr(value, index) with the height
// unit; the unit's term is looked up when the number is formatted (the language does not change
// while the game runs).
#pragma once

#include <cstddef>
#include <string>

class ShownNumber {
  public:
    enum class Unit { None, Hight };

    explicit ShownNumber(int index, Unit unit = Unit::Hight) : index_(index), unit_(unit) {}

    // True when `value`'s text differs from the text of the value given last (always for the
    // first value); text() is then the new one.
    bool Update(double value);
    const std::string& text() const { return text_; }
    // Forgets the kept text: the next Update reports a change.
    void Forget() { known_ = false; }

  private:
    // True when `value` reads as the kept text.
    bool Reads(double value) const;
    // The range of values that read as `text_`, `value` being one of them.
    void KeepRange(double value);

    int index_;
    Unit unit_;
    bool known_ = false;
    std::string text_;
    // Values v >= 0 whose quotient by 1000^thousands_ (the unit GetNumStr picks) lies in
    // [lo_, hi_] read as text_; an empty range (lo_ > hi_) keeps none.
    size_t thousands_ = 0;
    double lo_ = 1, hi_ = 0;
};
