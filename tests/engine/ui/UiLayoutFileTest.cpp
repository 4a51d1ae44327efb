// A panel layout built from its data file: every UI component reads its fields and references,
// and the built panel works (a button's data-bound call, a scroll view, an input field).
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// Receives the messages a button's data-bound calls send.
struct MessageSink : eng::Behaviour {
    // One entry per message in order of arrival, such as "GoHome(S1)", so a repeated call would
    // show up as a second entry.
    std::vector<std::string> got;
    void OnMessage(const std::string& method, const std::string& arg) override {
        got.push_back(method + "(" + arg + ")");
    }
};
// Registration lets the panel's data file name this test component by its type, like the engine's
// own.
ENG_REGISTER_COMPONENT(MessageSink);

class UiLayoutFileTest : public testing_content::ContentFixture {
  protected:
    // Queues a press and a release at the same point, then runs frames until the input queue is
    // empty. The loop runs at least one frame and does not assume that both events are taken in
    // the same one.
    void Tap(eng::Vec2 p) {
        engine().input().QueuePointer(0, eng::PointerPhase::Down, p);
        engine().input().QueuePointer(0, eng::PointerPhase::Up, p);
        do Frame();
        while (engine().input().HasPending());
    }
};

TEST_F(UiLayoutFileTest, EveryComponentReadsItsFieldsAndReferences) {
    // The panel refers to this sprite as "Icons/Apple", file name first and then the entry. The
    // uneven 64x48 size shows below that the sprite was really found.
    Write("sprites/Icons.json", R"({"sprites": {"Apple": {"shape": "circle", "size": [64, 48]}}})");
    Write("ui/TestPanel.json", R"({
      "name": "TestPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
      "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 4},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
        {"type": "GraphicRaycaster", "ignoreReversedGraphics": false},
        {"type": "MessageSink"}],
      "children": [
        {"name": "Home", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [60, 60],
                                  "size": [100, 100]},
         "components": [
           {"type": "Image", "sprite": "Icons/Apple", "color": "#FF8800FF",
            "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5},
           {"type": "Button", "onClick": [{"target": "/TestPanel", "message": "GoHome",
                                           "argument": "S1"}]}]},
        {"name": "Scroll View", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                         "pivot": [0.5, 1], "size": [0, 400]},
         "components": [{"type": "Image"}, {"type": "RectMask2D"},
                        {"type": "ScrollRect", "content": "Content", "vertical": false,
                         "movementType": "Clamped"}],
         "children": [
           {"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                        "size": [0, 0]},
            "components": [
              {"type": "HorizontalLayoutGroup", "spacing": 10, "padding": [5, 5, 0, 0],
               "childForceExpandWidth": false},
              {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
            "children": [
              {"name": "A", "rect": {"size": [300, 300]}},
              {"name": "B", "rect": {"size": [300, 300]}},
              {"name": "C", "rect": {"size": [300, 300]}}]}]},
        {"name": "Name", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                  "size": [300, 60]},
         "components": [{"type": "Image"},
                        {"type": "InputField", "characterLimit": 4, "contentType": "IntegerNumber",
                         "textComponent": "Text", "placeholder": "Hint"}],
         "children": [
           {"name": "Text", "rect": {}, "components": [
             {"type": "Text", "text": "", "fontSize": 28, "alignment": "MiddleCenter",
              "raycastTarget": false}]},
           {"name": "Hint", "rect": {}, "components": [
             {"type": "Text", "text": "<color=#999999>ID</color>", "raycastTarget": false}]}]}
      ]})");
    // The panel is asked for as "UI/TestPanel" although it was written under "ui/".
    eng::GameObject* panel = engine().resources().Instantiate("UI/TestPanel");
    ASSERT_NE(panel, nullptr);
    // Positions and sizes below rely on this frame, in which the canvas, the layout group and the
    // fitter do their work.
    Frame();
    // Stops at the first logged error, which says more about a bad field than the failed checks
    // that would follow from it.
    ASSERT_TRUE(log_.errors().empty()) << log_.errors().front();

    auto* canvas = panel->GetComponent<eng::Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 4);
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    auto* home = panel->transform()->Find("Home")->gameObject();
    auto* img = home->GetComponent<eng::Image>();
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite()->size, (eng::Vec2{64, 48}));
    EXPECT_EQ(img->type(), eng::Image::Type::Filled);
    EXPECT_EQ(img->fillMethod(), eng::Image::FillMethod::Horizontal);
    EXPECT_EQ(img->fillAmount(), 0.5f);
    // The data names no target graphic, so the button has taken the Image on its own object.
    EXPECT_EQ(home->GetComponent<eng::Button>()->targetGraphic(), img);

    // The centre of Home, which is anchored to the lower-left corner and covers 10 to 110 both
    // ways.
    Tap({60, 60});
    EXPECT_EQ(panel->GetComponent<MessageSink>()->got, (std::vector<std::string>{"GoHome(S1)"}));

    auto* content = panel->transform()->Find("Scroll View/Content")->gameObject()->rectTransform();
    auto* scroll =
        panel->transform()->Find("Scroll View")->gameObject()->GetComponent<eng::ScrollRect>();
    EXPECT_EQ(scroll->content(), content);
    // The file gives the content no width. The fitter takes it from the row: padding of 5 at both
    // ends, three items of 300 and two gaps of 10, 930 in all.
    EXPECT_FLOAT_EQ(content->rect().width, 5 + 300 * 3 + 10 * 2 + 5);  // fitted to the row
    scroll->SetHorizontalNormalizedPosition(1);
    // At 1 the right edges of content and view meet. Pivot and anchor are both on the left, so the
    // position is the left edge itself: 720 - 930 = -210.
    EXPECT_NEAR(content->anchoredPosition().x, 720 - 930, 1e-3);

    auto* field = panel->transform()->Find("Name")->gameObject()->GetComponent<eng::InputField>();
    EXPECT_EQ(field->textComponent()->fontSize(), 28);
    EXPECT_TRUE(field->placeholder()->enabled());
    // The placeholder is handed out as a general graphic. The cast holds because Hint carries a
    // Text, whose plain text leaves out the colour tag.
    EXPECT_EQ(static_cast<eng::Text*>(field->placeholder())->plainText(), "ID");
    // The field sits in the middle of the 720x1280 screen. The tap gives it the focus, which it
    // needs to receive the typed text.
    Tap({360, 640});
    engine().input().QueueText("12a345");
    Frame();
    // The letter is refused as not part of an integer and does not count towards the limit of 4,
    // so 3 and 4 still fit and 5 is dropped.
    EXPECT_EQ(field->text(), "1234");
    // The hint was enabled while the field was empty and gives way once there is text.
    EXPECT_FALSE(field->placeholder()->enabled());
}

}  // namespace
