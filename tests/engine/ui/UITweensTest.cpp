// The UI tween helpers change their own property and are found through their component.
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/core/Log.h"
#include "engine/render/CameraTween.h"
#include "engine/ui/UITweens.h"

namespace {

class UITweensTest : public uitest::UiTest {};

TEST_F(UITweensTest, HelpersReachTheirEndValuesAndStopWithTheirComponent) {
    auto* canvas = MakeCanvas("Canvas");
    eng::Image* bar = MakeImage("Progress", canvas, 0, 0, 100, 10);
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillAmount(0);
    auto* group = canvas->AddComponent<eng::CanvasGroup>();
    eng::RectTransform* rt = bar->rectTransform();

    namespace tween = eng::tween;
    tween::FillAmount(bar, 1, 0.5f).SetEase(eng::Ease::Linear);
    tween::Fade(bar, 0.25f, 0.5f);
    tween::Fade(group, 0, 0.5f);
    tween::AnchorPosX(rt, 300, 0.5f);
    tween::SizeDelta(rt, {40, 40}, 0.5f);
    Frame(15);  // a quarter of a second
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    Frame(15);
    EXPECT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(bar->alpha(), 0.25f);
    EXPECT_EQ(bar->color().r, 1);  // a fade leaves the colour alone
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(rt->anchoredPosition().x, 300);
    EXPECT_EQ(rt->anchoredPosition().y, 5);
    EXPECT_EQ(rt->sizeDelta(), (eng::Vec2{40, 40}));

    // "Bring the running fill to its end at once": found through the image.
    tween::FillAmount(bar, 0, 10);
    tween::ColorTo(bar, eng::Color::Black(), 10);
    Frame();
    EXPECT_EQ(tween::Complete(bar, false), 2);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_EQ(bar->color(), eng::Color::Black());

    tween::AnchorPosY(rt, 100, 1);
    eng::GameObject::Destroy(bar->gameObject());
    Frame(2);  // the tween of a destroyed element is dropped without touching it
    EXPECT_FALSE(tween::IsTweening(rt));
}

// A helper given no element (a reference that did not resolve) refuses with one error line and
// returns a stale handle; nothing runs later on a null element.
TEST_F(UITweensTest, HelpersRefuseAMissingElement) {
    namespace tween = eng::tween;
    eng::Log::Capture capture;
    const std::vector<eng::Tweener> made = {
        tween::Fade(static_cast<eng::Graphic*>(nullptr), 0, 0.2f),
        tween::Fade(static_cast<eng::CanvasGroup*>(nullptr), 0, 0.2f),
        tween::ColorTo(nullptr, eng::Color::Black(), 0.2f),
        tween::FillAmount(nullptr, 1, 0.2f),
        tween::AnchorPos(nullptr, {1, 1}, 0.2f),
        tween::AnchorPosX(nullptr, 1, 0.2f),
        tween::AnchorPosY(nullptr, 1, 0.2f),
        tween::SizeDelta(nullptr, {1, 1}, 0.2f),
        tween::FieldOfView(nullptr, 30, 0.2f),
        tween::OrthographicSize(nullptr, 3, 0.2f),
    };
    for (const eng::Tweener& t : made) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(capture.errors().size(), made.size());
    Frame(20);
}

}  // namespace
