// Text: a UI text. The renderer lays it out inside the rectangle by `alignment`; with richText on
// (the default) the markup of RichText.h styles it, and Runs() gives the styled pieces.
//
// Data fields (besides those of every Graphic): "text", "font" (a font name for the renderer),
// "fontSize": int, "fontStyle": "Normal" | "Bold" | "Italic" | "BoldAndItalic", "alignment":
// "UpperLeft" | "UpperCenter" | "UpperRight" | "MiddleLeft" | "MiddleCenter" | "MiddleRight" |
// "LowerLeft" | "LowerCenter" | "LowerRight", "richText": bool, "lineSpacing": number,
// "horizontalOverflow": "Wrap" | "Overflow", "verticalOverflow": "Truncate" | "Overflow".
// A "text" that is a term of the localization table (Localization.h) is replaced by that term's
// text when the file is read; any other text is shown as written.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text();

    const std::string& text() const { return text_; }
    // Sets the text; a drawn text (below) is dropped.
    void SetText(const std::string& t);
    // What the renderer draws instead of text() while a short animation runs (a counter counting
    // up to its new value); text() and everything that reads it are unchanged. Empty: text()
    // is drawn.
    const std::string& drawnText() const { return drawn_.empty() ? text_ : drawn_; }
    void SetDrawnText(const std::string& t);
    const std::string& font() const { return font_; }
    void SetFont(const std::string& name) { font_ = name; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o) { hOverflow_ = o; }
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o) { vOverflow_ = o; }

    // The styled runs of drawnText() to draw (parsed again only after the text or its style
    // changed). A run's colour is the text's colour or the one its markup gives; the renderer still
    // applies the transition tint and the canvas groups' alpha to it.
    const std::vector<TextRun>& Runs() const;
    // The characters shown, without markup.
    std::string plainText() const;

    void Deserialize(FieldReader& f) override;

  private:
    std::string text_;
    std::string drawn_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    mutable std::vector<TextRun> runs_;
    mutable TextStyle runsBase_;
    mutable bool runsValid_ = false;
};

// Reads a TextAnchor by name (shared by texts and layout groups).
bool ReadTextAnchor(FieldReader& f, const char* key, TextAnchor& out);

}  // namespace eng
