// Text input fields: focus by tap, typing, the content filters and limits, end of edit.
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using eng::InputField;
using CT = eng::InputField::ContentType;

TEST(InputFieldFilterTest, ContentTypesAndLimits) {
    // For typed input, value is inserted after before and the result holds both; otherwise value
    // stands for the whole text. A limit of 0 means none. For example, typing ".5" after "1.5"
    // drops the second point and keeps the digit, giving "1.55".
    struct Case {
        CT type;
        int limit;
        bool typed;
        const char* before;
        const char* value;
        const char* expected;
    } cases[] = {
        {CT::Standard, 0, false, "", "any text\tkept", "any text\tkept"},
        {CT::Standard, 0, true, "ab", "c\nd\te", "abcde"},  // typing drops control characters
        {CT::Standard, 4, false, "", "abcdef", "abcd"},
        {CT::Standard, 2, true, "张", "三四", "张三"},  // the limit counts characters, not bytes
        {CT::Standard, 0, false, "", "ok\xff\xc3(bad", "ok(bad"},  // invalid UTF-8 dropped
        {CT::IntegerNumber, 0, false, "", "-12a3-4", "-1234"},
        {CT::IntegerNumber, 0, true, "5", "-6", "56"},  // a minus only in front
        {CT::IntegerNumber, 3, false, "", "123456", "123"},
        {CT::DecimalNumber, 0, false, "", "--1.2.3", "-1.23"},
        {CT::DecimalNumber, 0, true, "1.5", ".5", "1.55"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputField::Filter(c.value, c.type, c.limit, c.typed, c.before), c.expected)
            << c.before << " + " << c.value;
}

class InputFieldTest : public uitest::UiTest {
  public:
    // Builds a field whose label and placeholder lie over its whole image. Both are taken out of
    // raycasting so that taps reach the field's own object.
    InputFieldTest() {
        auto* canvas = MakeCanvas("Canvas");
        MakeImage("Name", canvas, 0, 0, 300, 60);
        auto* go = canvas->transform()->Find("Name")->gameObject();
        label = MakeRect("Text", go, 0, 0, 300, 60)->AddComponent<eng::Text>();
        label->SetRaycastTarget(false);
        placeholder = MakeRect("Placeholder", go, 0, 0, 300, 60)->AddComponent<eng::Text>();
        placeholder->SetRaycastTarget(false);
        field = go->AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        // The listeners record every notification in order, so tests can check how often an event
        // fired as well as the text it carried.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        // A tap target well away from the field, used to take the focus off it.
        MakeImage("Elsewhere", canvas, 400, 400, 100, 100);
        Frame();
    }
    InputField* field;
    eng::Text* label;
    eng::Text* placeholder;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingIntoTheFocusedFieldAndEndingTheEdit) {
    input().QueueText("李");  // not focused: ignored
    Frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Tap({100, 30});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(es().currentSelectedGameObject(), field->gameObject());
    // Two characters queued together arrive as a single change, so changes gets one entry for them
    // and not two.
    input().QueueText("张三");
    Frame();
    EXPECT_EQ(field->text(), "张三");
    EXPECT_EQ(label->text(), "张三");
    EXPECT_FALSE(placeholder->enabled());
    // Removes one whole character: the text shrinks from six bytes of UTF-8 to three, never to a
    // broken sequence.
    input().QueueKey(eng::Key::Backspace, true);
    input().QueueKey(eng::Key::Backspace, false);
    Drain();
    EXPECT_EQ(field->text(), "张");
    // Return gives up the focus and reports the final text once, without counting as a change.
    input().QueueKey(eng::Key::Return, true);
    input().QueueKey(eng::Key::Return, false);
    Drain();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"张三", "张"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"张"}));

    // Tapping elsewhere ends an edit too; setting the text by code notifies changes only.
    Tap({100, 30});
    // Nothing was typed in this second edit, yet leaving it still reports an end, which brings the
    // count to 2.
    Tap({450, 450});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
    field->SetText("110101");
    EXPECT_EQ(changes.back(), "110101");
    EXPECT_EQ(ends.size(), 2u);

    // A field that is not interactable must refuse the focus even when the tap lands on it.
    field->SetInteractable(false);
    Tap({100, 30});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, SettingTextAppliesTheFieldsRules) {
    field->SetContentType(CT::IntegerNumber);
    field->SetCharacterLimit(6);
    // The filter comes before the limit: without the letter the text is "1234567", and its first
    // six digits remain. Cutting to six characters first would leave only "12345".
    field->SetText("12a34567");
    EXPECT_EQ(field->text(), "123456");
    changes.clear();
    field->SetText("123456");  // unchanged: no notification
    EXPECT_TRUE(changes.empty());
    // Silent for the listeners, but the display still follows: the text is empty again, so the
    // placeholder must be showing.
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
