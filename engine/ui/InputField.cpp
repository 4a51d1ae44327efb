/*
 * Keeps one string, text_, valid under the content type and character limit while it is typed
 * into, set by code or loaded. Typed and assigned text goes through Filter and then Apply, which
 * stores it, refreshes the text and placeholder, and notifies if asked. Loading filters directly
 * and leaves the display to Start. focused_ decides whether Update takes keys, and clearing it in
 * DeactivateInputField is what ends an edit, whichever of click-away, Return or lost
 * interactability caused it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Splits UTF-8 into code points with their bytes; invalid sequences are skipped.
template <class Fn>
void ForEachCodePoint(const std::string& s, Fn&& fn) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        // A bad or truncated sequence costs one byte, not its claimed length, so a valid character
        // right behind it is still found.
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. C3 A9
        // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            ++i;
            continue;
        }
        fn(cp, std::string_view(s).substr(i, len));
        i += len;
    }
}

size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    ForEachCodePoint(s, [&](uint32_t, std::string_view) { ++n; });
    return n;
}

}  // namespace

// The characters of `before` are kept without a type or limit check, but they count towards the
// limit and decide whether a '-' or '.' may still follow. With before "12.5", type DecimalNumber
// and value "-.7", only the 7 is added, giving "12.57".
std::string InputField::Filter(const std::string& value, ContentType type, int limit, bool typed,
                               const std::string& before) {
    std::string out;
    size_t count = 0;
    bool hasPoint = false;
    ForEachCodePoint(before, [&](uint32_t cp, std::string_view bytes) {
        out.append(bytes);
        ++count;
        hasPoint = hasPoint || cp == '.';
    });
    ForEachCodePoint(value, [&](uint32_t cp, std::string_view bytes) {
        // The return leaves only the callback, so the remaining characters are still visited and
        // turned away one by one.
        if (limit > 0 && count >= size_t(limit)) return;
        bool allowed = true;
        switch (type) {
            case ContentType::Standard:
                allowed = !typed || (cp >= 0x20 && cp != 0x7F);
                break;
            case ContentType::IntegerNumber:
                allowed = (cp >= '0' && cp <= '9') || (cp == '-' && out.empty());
                break;
            case ContentType::DecimalNumber:
                allowed = (cp >= '0' && cp <= '9') || (cp == '-' && out.empty()) ||
                          (cp == '.' && !hasPoint);
                break;
        }
        if (!allowed) return;
        hasPoint = hasPoint || cp == '.';
        out.append(bytes);
        ++count;
    });
    return out;
}

Text* InputField::textComponent() const {
    return textComponent_.get();
}
void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Show();
}
Graphic* InputField::placeholder() const {
    return placeholder_.get();
}
void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::Apply(std::string value, bool notify) {
    // An unchanged value still refreshes the display, since the text component or placeholder may
    // be out of step, but it raises no event.
    if (value == text_) {
        Show();
        return;
    }
    text_ = std::move(value);
    Show();
    // Runs last, so listeners find the new text both stored and shown.
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Apply(Filter(value, contentType_, characterLimit_, false), true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(Filter(value, contentType_, characterLimit_, false), false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Setting the text to itself runs it through the filter with the new limit, which cuts the
    // tail and notifies.
    if (characterLimit_ > 0 && CountCodePoints(text_) > size_t(characterLimit_)) SetText(text_);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    SetText(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event: a listener that deselects the field comes back here, stops at the
    // check above, and onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::OnDisable() {
    focused_ = false;  // no edit events while the field goes away
    Selectable::OnDisable();
}

void InputField::Start() {
    Show();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    Input& in = Engine::Current().input();
    std::string next = text_;
    // Typed text is judged as a continuation of the current text, so a '-' is refused once there
    // is something in front of it.
    if (!in.inputString().empty())
        next = Filter(in.inputString(), contentType_, characterLimit_, true, next);
    if (in.GetKeyDown(Key::Backspace) && !next.empty()) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte character
        // goes as a whole. Typed text was added first, so Backspace in the same frame removes its
        // last character.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.erase(cut);
    }
    // Typing and Backspace are applied together, giving at most one change event for the frame's
    // keys.
    Apply(std::move(next), true);
    if (in.GetKeyDown(Key::Return)) {
        EventSystem& es = Engine::Current().eventSystem();
        // The edit ends before the selection is cleared, so the OnDeselect that follows finds the
        // field unfocused and does nothing more.
        DeactivateInputField();
        if (es.currentSelectedGameObject() == gameObject()) es.SetSelectedGameObject(nullptr);
    }
}

void InputField::Deserialize(FieldReader& f) {
    Selectable::Deserialize(f);
    f.Read("text", text_);
    if (f.Read("characterLimit", characterLimit_)) characterLimit_ = std::max(0, characterLimit_);
    f.ReadEnum("contentType", contentType_,
               {{"Standard", int(ContentType::Standard)},
                {"IntegerNumber", int(ContentType::IntegerNumber)},
                {"DecimalNumber", int(ContentType::DecimalNumber)}});
    // Filtered only after the limit and type have been read, as both decide what is kept. No
    // change event is raised for loaded text.
    text_ = Filter(text_, contentType_, characterLimit_, false);
    f.ReadRef("textComponent", textComponent_);
    f.ReadRef("placeholder", placeholder_);
}

ENG_REGISTER_COMPONENT(InputField);

}  // namespace eng
