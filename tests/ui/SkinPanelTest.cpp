// The skin panel in the world scene, on its shipped layout: the tabs and their indicator, the
// unlock controls and the key count, wearing and taking off skins on the player and the showcase,
// the key video, and the unlock the carousel hands back. The carousel itself: its speed profile,
// its stop on the centre, a single locked skin, every locked skin won equally often, and a call
// without locked skins.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/Const.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "gameplay/ShowPerson.h"
#include "services/MaxADHandler.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/MainPanel.h"
#include "ui/SkinItemCom.h"
#include "ui/SkinPanel.h"
#include "ui/UIRoot.h"
#include "ui/UnlockSkinPanel.h"

namespace {

bool Shown(const eng::Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
}

// The position of the one shown child of `parent` (a character's hats or glasses), -1 when none.
int ShownChild(const eng::Transform* parent) {
    int shown = -1;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->activeSelf()) {
            EXPECT_EQ(shown, -1) << "two children shown";
            shown = i;
        }
    return shown;
}

class SkinPanelTest : public WorldFixture {
  protected:
    GameContral* gc = nullptr;

    // The world after the tutorials, the skin panel opened from the main panel's skin button.
    SkinPanel* Open(int keys = 0) {
        data->ShowNewPlayerTutorial = false;
        data->ShowBattleTutorial = false;
        data->KeyNum = keys;
        LoadWorld();
        gc = GameContral::Inst;
        EXPECT_NE(gc, nullptr);
        MainPanel* main = UIRoot::Inst->Get<MainPanel>();
        EXPECT_NE(main, nullptr);
        if (!main) return nullptr;
        main->SkinBtn->Press();
        MaxADHandler::TakeEvents();
        return Panel();
    }
    SkinPanel* Panel() { return UIRoot::Inst->Get<SkinPanel>(); }

    static SkinItemCom* Item(eng::Transform* list, int index) {
        return list->GetChild(index)->gameObject()->GetComponent<SkinItemCom>();
    }
    float TipX() { return Panel()->TipShow->localPosition().x; }
    std::string TextAt(const char* path) {
        eng::Transform* t = Panel()->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // The hat, default hat and glasses shown on the player and on the showcase agree; the hat.
    int WornHat() {
        const SkinParts& p = gc->Player->Skin;
        const SkinParts& s = gc->ShowPerson->Skin;
        const int hat = ShownChild(p.Hats.get());
        EXPECT_EQ(ShownChild(s.Hats.get()), hat);
        EXPECT_EQ(Shown(p.DefultHat.get()), hat == -1);
        EXPECT_EQ(Shown(s.DefultHat.get()), hat == -1);
        return hat;
    }
};

TEST_F(SkinPanelTest, OpensOnTheHatTabAndEachTabMovesTheIndicatorAndDisablesOnlyItsButton) {
    SkinPanel* p = Open();
    ASSERT_NE(p, nullptr);
    Run(0.5);
    EXPECT_EQ(p->CurrentSkinType, SkinType::Hat);
    EXPECT_FLOAT_EQ(TipX(), -174);
    EXPECT_EQ(p->PersonImage->rectTransform()->sizeDelta(), (eng::Vec2{580, 580}));
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), 9999);
    EXPECT_EQ(TextAt("Root/ADButton/Text"), "+5");
    // Skins are named from the localization table.
    EXPECT_EQ(TextAt("Root/HatList/Item1/Name"), "礼帽");
    EXPECT_EQ(TextAt("Root/GlassList/Item3/Name"), "太阳镜");
    EXPECT_EQ(TextAt("Root/ColorList/Item9/Name"), "可可");

    struct Case {
        eng::Button* tab;
        SkinType type;
        float x;
        eng::Transform* list;
    };
    for (const Case& c : {Case{p->ColorBtn.get(), SkinType::Color, 162, p->ColorListTra.get()},
                          Case{p->GlassBtn.get(), SkinType::Glass, 0, p->GlassListTra.get()},
                          Case{p->HatBtn.get(), SkinType::Hat, -174, p->HatListTra.get()}}) {
        c.tab->Press();
        Run(0.2);
        // Under way, then there after 0.35 s.
        EXPECT_NE(TipX(), c.x);
        Run(0.2);
        EXPECT_FLOAT_EQ(TipX(), c.x);
        EXPECT_EQ(p->CurrentSkinType, c.type);
        for (eng::Button* tab : {p->ColorBtn.get(), p->HatBtn.get(), p->GlassBtn.get()})
            EXPECT_EQ(tab->interactable(), tab != c.tab);
        for (eng::Transform* list :
             {p->ColorListTra.get(), p->HatListTra.get(), p->GlassListTra.get()})
            EXPECT_EQ(Shown(list), list == c.list);
        ASSERT_EQ(p->SkinItems.size(), 9u);
        EXPECT_EQ(p->SkinItems[4]->Index, 4);
        // The unlock controls exist on the hat and glasses tabs only.
        EXPECT_EQ(Shown(p->OpenBtn->transform()), c.type != SkinType::Color);
        EXPECT_EQ(Shown(p->ADButton->transform()), c.type != SkinType::Color);
    }
}

TEST_F(SkinPanelTest, TheUnlockButtonNeedsTenKeysAndALockedSkin) {
    SkinPanel* p = Open(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MoneyTxt->text(), "7/10");
    EXPECT_FALSE(p->OpenBtn->interactable());
    // The count follows OnKeyChange.
    model->SetKey(3);
    EXPECT_EQ(p->MoneyTxt->text(), "10/10");
    EXPECT_TRUE(p->OpenBtn->interactable());
    // With every glasses skin owned there is nothing to win there, whatever the keys.
    for (int i = 0; i < 9; ++i) model->GlassModel.UnlockSkin(i);
    model->SetKey(20);
    p->GlassBtn->Press();
    EXPECT_FALSE(p->OpenBtn->interactable());
    p->HatBtn->Press();
    EXPECT_TRUE(p->OpenBtn->interactable());

    // Pressed anyway where nothing can be won: refused, nothing spent, no carousel.
    log.Clear();
    p->GlassBtn->Press();
    p->OpenBtnCB();
    EXPECT_EQ(data->KeyNum, 30);
    EXPECT_EQ(UIRoot::Inst->Get<UnlockSkinPanel>(), nullptr);
    EXPECT_TRUE(log.Contains("no keys spent"));
}

TEST_F(SkinPanelTest, ATapWearsAnOwnedHatAndASecondTapBringsBackTheDefaultHat) {
    model->HatModel.UnlockSkin(2);
    SkinPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WornHat(), -1);
    SkinItemCom* owned = Item(p->HatListTra.get(), 2);
    SkinItemCom* locked = Item(p->HatListTra.get(), 3);
    EXPECT_FALSE(Shown(owned->Lock->transform()));
    EXPECT_TRUE(Shown(locked->Lock->transform()));
    EXPECT_EQ(owned->Icon->sprite(), DataContral::Config->HatIcons[2]);
    EXPECT_EQ(locked->GreyIcons->sprite(), DataContral::Config->GreyHatIcons[3]);

    // A locked skin does not take taps.
    locked->Btn->Press();
    EXPECT_EQ(data->Hat.CurrentSkinIndex, -1);

    owned->Btn->Press();
    EXPECT_EQ(data->Hat.CurrentSkinIndex, 2);
    EXPECT_EQ(WornHat(), 2);
    EXPECT_TRUE(owned->IsSelect);
    EXPECT_TRUE(Shown(owned->Select->transform()));

    owned->Btn->Press();
    EXPECT_EQ(data->Hat.CurrentSkinIndex, -1);
    EXPECT_EQ(WornHat(), -1);
    EXPECT_FALSE(owned->IsSelect);
    EXPECT_FALSE(Shown(owned->Select->transform()));
}

TEST_F(SkinPanelTest, TappingTheWornColourDoesNothingAndAnotherColourIsWorn) {
    SkinPanel* p = Open();
    ASSERT_NE(p, nullptr);
    p->ColorBtn->Press();
    SkinItemCom* worn = Item(p->ColorListTra.get(), 7);
    ASSERT_TRUE(worn->IsSelect);
    worn->Btn->Press();
    EXPECT_EQ(data->Color.CurrentSkinIndex, 7);
    EXPECT_TRUE(worn->IsSelect);
    EXPECT_EQ(gc->Player->Skin.BodyRenderer->sharedMaterial(), DataContral::Config->ColorMats[7]);

    Item(p->ColorListTra.get(), 1)->Btn->Press();
    EXPECT_EQ(data->Color.CurrentSkinIndex, 1);
    EXPECT_FALSE(worn->IsSelect);
    EXPECT_EQ(gc->Player->Skin.BodyRenderer->sharedMaterial(), DataContral::Config->ColorMats[1]);
    EXPECT_EQ(gc->ShowPerson->Skin.BodyRenderer->sharedMaterial(),
              DataContral::Config->ColorMats[1]);
}

TEST_F(SkinPanelTest, TheKeyVideoGivesFiveKeysOnlyWhenWatched) {
    SkinPanel* p = Open(2);
    ASSERT_NE(p, nullptr);
    p->ADButton->Press();
    MaxADHandler::Inst()->ShowADCB(false);
    EXPECT_EQ(data->KeyNum, 2);
    Run(2.1);  // the SDK drops a second request within 2 s
    p->ADButton->Press();
    EXPECT_EQ(MaxADHandler::Inst()->RewardEvtName, "key");
    MaxADHandler::Inst()->ShowADCB(true);
    EXPECT_EQ(data->KeyNum, 7);
    EXPECT_EQ(p->MoneyTxt->text(), "7/10");
}

TEST_F(SkinPanelTest, UnlockingPaysTenKeysSpinsAndWearsTheWonSkin) {
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) model->HatModel.UnlockSkin(i);
    SkinPanel* p = Open(10);
    ASSERT_NE(p, nullptr);
    p->OpenBtn->Press();
    EXPECT_EQ(data->KeyNum, 0);
    EXPECT_EQ(p->MoneyTxt->text(), "0/10");
    UnlockSkinPanel* carousel = UIRoot::Inst->Get<UnlockSkinPanel>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->Indexs, std::vector<int>{4});
    EXPECT_TRUE(MaxADHandler::Inst()->IsPause);
    Run(8);
    EXPECT_EQ(UIRoot::Inst->Get<UnlockSkinPanel>(), nullptr);
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
    EXPECT_TRUE(model->HatModel.GetState(4));
    EXPECT_EQ(data->Hat.CurrentSkinIndex, 4);
    EXPECT_EQ(WornHat(), 4);
    EXPECT_TRUE(Item(p->HatListTra.get(), 4)->IsSelect);
    EXPECT_FALSE(p->OpenBtn->interactable());
    auto events = MaxADHandler::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "skin_unlock");
    EXPECT_EQ(events[0]["params"],
              (nlohmann::json{{"skin_type", "hats"}, {"skin_name", "hats_05"}}));
}

TEST_F(SkinPanelTest, TheUnlockReportNamesTheKindAndTheSkinNumber) {
    SkinPanel* p = Open();
    ASSERT_NE(p, nullptr);
    struct Case {
        eng::Button* tab;
        int index;
        const char* type;
        const char* name;
    };
    for (const Case& c : {Case{p->HatBtn.get(), 8, "hats", "hats_09"},
                          Case{p->GlassBtn.get(), 0, "eyewear", "eyewear_01"},
                          Case{p->GlassBtn.get(), 2, "eyewear", "eyewear_03"}}) {
        c.tab->Press();
        p->Unlock(c.index);
        auto events = MaxADHandler::TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["params"]["skin_type"], c.type);
        EXPECT_EQ(events[0]["params"]["skin_name"], c.name);
    }
    EXPECT_EQ(data->Glass.CurrentSkinIndex, 2);
    EXPECT_TRUE(model->GlassModel.GetState(0));
}

// ----------------------------------------------------------------------------- the carousel

// The carousel alone on its shipped layout, under the interface root, without a world.
class CarouselTest : public WorldFixture {
  protected:
    CarouselTest() { engine.resources().Instantiate("UIRoot"); }
    void Frame() { engine.Tick(1.0 / 60.0); }

    UnlockSkinPanel* Spin(std::vector<int> indexs) {
        UnlockSkinPanel* c = UIRoot::Inst->Add<UnlockSkinPanel>();
        EXPECT_NE(c, nullptr);
        if (c) c->Init(SkinType::Hat, std::move(indexs));
        return c;
    }
    // The strip's x in scroll-view units.
    static float StripX(UnlockSkinPanel* c) { return c->ContentTra->anchoredPosition().x; }
    // Runs until the carousel stops; the won skin, or -1 if it never stops within 10 s.
    int RunToWin(UnlockSkinPanel* c, double dt) {
        for (int i = 0; i < int(10 / dt); ++i) {
            engine.Tick(dt);
            if (c->IsFinish) return c->CurrentIndex;
        }
        return -1;
    }
};

TEST_F(CarouselTest, RunsAtFiveHundredSlowsToAQuarterAndStopsOnTheCentre) {
    UnlockSkinPanel* c = Spin({0, 1, 2, 3});
    ASSERT_NE(c, nullptr);
    const double dt = 1.0 / 60.0;
    double t = 0;
    float last = StripX(c);
    // Speed per frame, undoing the recycling shift.
    auto step = [&] {
        engine.Tick(dt);
        t += dt;
        float x = StripX(c);
        float moved = last - x;
        if (moved < 0) moved += c->X;
        last = x;
        return moved / float(dt);
    };
    step();  // the first frame starts the panel
    bool recycled = false;
    while (t < 3.9) {
        const float before = StripX(c);
        EXPECT_NEAR(step(), 500, 0.5) << "at " << t;
        recycled = recycled || StripX(c) > before;
    }
    EXPECT_TRUE(recycled);
    while (t < 4.05) step();
    while (t < 4.95) {
        const float v = step();
        EXPECT_GT(v, 124);
        EXPECT_LT(v, 500);
    }
    while (t < 5.05) step();
    while (t < 5.9) {
        EXPECT_NEAR(step(), 125, 0.5) << "at " << t;
        EXPECT_FALSE(c->IsStartSelect);
        EXPECT_FALSE(c->IsFinish);
    }
    while (t < 6.05) step();
    EXPECT_TRUE(c->IsStartSelect || c->IsFinish);
    // Stops within one slot pitch (95 units at 125 units/s: under a second).
    double stopAt = -1;
    while (t < 7.2 && stopAt < 0) {
        step();
        if (c->IsFinish) stopAt = t;
    }
    ASSERT_GT(stopAt, 0);
    const float x = StripX(c);
    engine.Tick(dt);
    EXPECT_EQ(StripX(c), x) << "the strip stops";
    // The winner is the slot at the centre, and it shows its skin.
    eng::RectTransform* winner = nullptr;
    for (const auto& slot : c->Children)
        if (std::fabs(c->scrollRect->transform()->InverseTransformPoint(slot->position()).x) < 6)
            winner = slot.get();
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->gameObject()->name(), std::to_string(c->CurrentIndex));
    EXPECT_TRUE(c->Advanced->activeSelf());
    // Closes itself 1.2 s after the win.
    Run(1.1);
    EXPECT_NE(UIRoot::Inst->Get<UnlockSkinPanel>(), nullptr);
    Run(0.2);
    EXPECT_EQ(UIRoot::Inst->Get<UnlockSkinPanel>(), nullptr);
}

TEST_F(CarouselTest, ASingleLockedSkinFillsEverySlotAndIsWon) {
    UnlockSkinPanel* c = Spin({6});
    ASSERT_NE(c, nullptr);
    Frame();
    for (const auto& slot : c->Children) {
        EXPECT_EQ(slot->gameObject()->name(), "6");
        auto* icon = slot->Find("Icon")->gameObject()->GetComponent<eng::Image>();
        EXPECT_EQ(icon->sprite(), DataContral::Config->HatIcons[6]);
    }
    EXPECT_EQ(RunToWin(c, 1.0 / 60.0), 6);
}

TEST_F(CarouselTest, EveryLockedSkinIsWonEquallyOften) {
    const std::vector<int> locked = {1, 4, 7};
    std::map<int, int> wins;
    const int spins = 150;
    for (int n = 0; n < spins; ++n) {
        UnlockSkinPanel* c = Spin(locked);
        ASSERT_NE(c, nullptr);
        // Coarser frames keep the test quick; at 125 units/s a frame still moves well under the
        // 12-unit window around the centre.
        const int won = RunToWin(c, 1.0 / 20.0);
        ASSERT_NE(won, -1) << "spin " << n << " never stopped";
        ++wins[won];
        c->CloseBtnCB();
        Frame();
    }
    double chi2 = 0;
    const double expected = double(spins) / double(locked.size());
    for (int skin : locked) chi2 += std::pow(wins[skin] - expected, 2) / expected;
    EXPECT_EQ(wins.size(), locked.size());
    // Two degrees of freedom: above 13.8 happens by chance once in a thousand.
    EXPECT_LT(chi2, 13.8) << wins[1] << " " << wins[4] << " " << wins[7];
}

TEST_F(CarouselTest, WithoutLockedSkinsItClosesWithoutUnlocking) {
    Spin({});
    EXPECT_EQ(UIRoot::Inst->Get<UnlockSkinPanel>(), nullptr);
    EXPECT_TRUE(log.Contains("no locked skin"));
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
    Run(8);
    EXPECT_FALSE(model->HatModel.GetState(0));
}

}  // namespace
