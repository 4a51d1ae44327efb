// InputField: a single-line text entry.
//
// Tapping the field focuses it (it becomes the event system's selection); while focused it takes
// the text typed each frame (Input::inputString), Backspace removes the last character and Return
// ends the edit. Tapping elsewhere, or DeactivateInputField(), ends the edit too. Ending an edit
// invokes onEndEdit(text); every change of the text invokes onValueChanged(text).
//
// Every text that enters the field, typed or set with SetText, is filtered by the content type
// and cut to characterLimit characters (UTF-8 code points; 0 = no limit):
//   Standard        any characters but control characters (line breaks, tabs ...) when typed;
//                   text set by code is kept as given, apart from the limit;
//   IntegerNumber   digits, and one '-' in front;
//   DecimalNumber   digits, one '.', and one '-' in front.
// Invalid UTF-8 bytes are dropped.
//
// The text is shown by textComponent; the placeholder graphic is enabled exactly while the text is
// empty.
//
// Data fields (besides those of every control, Selectable.h): "text", "characterLimit": int,
// "contentType": "Standard" | "IntegerNumber" | "DecimalNumber", "textComponent": path of a Text,
// "placeholder": path of a Graphic.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    UIEvent<const std::string&> onValueChanged{"InputField.onValueChanged"};
    UIEvent<const std::string&> onEndEdit{"InputField.onEndEdit"};

    const std::string& text() const { return text_; }
    // Filters and limits `value` (see above), shows it, and invokes onValueChanged if it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) if the field is focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void Deserialize(FieldReader& f) override;

    // The filter and limit applied to text entering a field; `typed` applies the typing rules
    // (control characters dropped) to Standard fields.
    static std::string Filter(const std::string& value, ContentType type, int limit, bool typed,
                              const std::string& before = {});

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    bool selectsOnPress() const override { return true; }

  private:
    void Apply(std::string value, bool notify);
    void Show();
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace eng
