/*
 * Holds the content and style of a UI text and turns them into styled runs on demand. Changes to
 * the string, size, style or markup switch only clear runsValid_, and the next Runs() call parses
 * and caches the result. Two strings take part: text_ is the real value, while drawn_, when not
 * empty, replaces it for drawing only. Deserialize writes the fields directly, swaps a
 * localization term for its text, and then invalidates the cache itself.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Localization.h"

namespace eng {

Text::Text() {
    SetColor(Color::RGB255(50, 50, 50));
}

void Text::SetText(const std::string& t) {
    // An equal string still goes through while a drawn text is set, because the call must also
    // drop that drawn text.
    if (t == text_ && drawn_.empty()) return;
    text_ = t;
    drawn_.clear();
    runsValid_ = false;
}

void Text::SetDrawnText(const std::string& t) {
    if (t == drawn_) return;
    drawn_ = t;
    runsValid_ = false;
}

void Text::SetFontSize(int s) {
    fontSize_ = s;
    runsValid_ = false;
}

void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    runsValid_ = false;
}

void Text::SetSupportRichText(bool on) {
    richText_ = on;
    runsValid_ = false;
}

const std::vector<TextRun>& Text::Runs() const {
    TextStyle base;
    base.color = color();
    base.size = fontSize_;
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    // Colour is compared here rather than flagged by a setter, so a colour change from the base
    // class also rebuilds the runs. The returned reference is to the cache, whose contents the
    // next rebuild replaces.
    if (runsValid_ && base == runsBase_) return runs_;
    runsBase_ = base;
    if (richText_) {
        runs_ = ParseRichText(drawnText(), base);
    } else {
        runs_.clear();
        // Without markup the whole string is one run in the base style; an empty string gives no
        // runs at all.
        if (!drawnText().empty()) runs_.push_back(TextRun{drawnText(), base});
    }
    runsValid_ = true;
    return runs_;
}

std::string Text::plainText() const {
    if (!richText_) return text_;
    // Runs() would parse drawn_ here, so text_ is parsed separately and the cache stays untouched.
    // The default style is enough, since only the characters are kept.
    if (!drawn_.empty()) {
        std::string out;
        for (auto& r : ParseRichText(text_, TextStyle{})) out += r.text;
        return out;
    }
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

bool ReadTextAnchor(FieldReader& f, const char* key, TextAnchor& out) {
    return f.ReadEnum(key, out,
                      {{"UpperLeft", int(TextAnchor::UpperLeft)},
                       {"UpperCenter", int(TextAnchor::UpperCenter)},
                       {"UpperRight", int(TextAnchor::UpperRight)},
                       {"MiddleLeft", int(TextAnchor::MiddleLeft)},
                       {"MiddleCenter", int(TextAnchor::MiddleCenter)},
                       {"MiddleRight", int(TextAnchor::MiddleRight)},
                       {"LowerLeft", int(TextAnchor::LowerLeft)},
                       {"LowerCenter", int(TextAnchor::LowerCenter)},
                       {"LowerRight", int(TextAnchor::LowerRight)}});
}

void Text::Deserialize(FieldReader& f) {
    Graphic::Deserialize(f);
    f.Read("text", text_);
    // A text that is a term of the localization table shows that term's text in the player's
    // language; any other text shows as written.
    if (Engine* engine = Engine::TryCurrent(); engine && !text_.empty()) {
        Localization& texts = engine->localization();
        // The term is overwritten, so text() returns the translated string from here on.
        if (texts.HasTables() && texts.Has(text_)) text_ = texts.Get(text_);
    }
    f.Read("font", font_);
    f.Read("fontSize", fontSize_);
    f.ReadEnum("fontStyle", fontStyle_,
               {{"Normal", int(FontStyle::Normal)},
                {"Bold", int(FontStyle::Bold)},
                {"Italic", int(FontStyle::Italic)},
                {"BoldAndItalic", int(FontStyle::BoldAndItalic)}});
    ReadTextAnchor(f, "alignment", alignment_);
    f.Read("richText", richText_);
    f.Read("lineSpacing", lineSpacing_);
    f.ReadEnum(
        "horizontalOverflow", hOverflow_,
        {{"Wrap", int(HorizontalOverflow::Wrap)}, {"Overflow", int(HorizontalOverflow::Overflow)}});
    f.ReadEnum("verticalOverflow", vOverflow_,
               {{"Truncate", int(VerticalOverflow::Truncate)},
                {"Overflow", int(VerticalOverflow::Overflow)}});
    runsValid_ = false;
}

ENG_REGISTER_COMPONENT(Text);

}  // namespace eng
