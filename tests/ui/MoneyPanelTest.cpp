// The food shop: its opening page, the entries' states and taps, buying, the paged scrolling and
// the new-food offer.
#include <gtest/gtest.h>

#include <string>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/WorldData.h"
#include "engine/ui/Canvas.h"
#include "services/MaxADHandler.h"
#include "tests/ui/PanelsFixture.h"
#include "ui/BaseMoneyItem.h"
#include "ui/MoneyPanel.h"
#include "ui/NewMoneyPanel.h"
#include "ui/ScrollRectBase.h"

namespace {

class MoneyPanelTest : public PanelsFixture {
  protected:
    WorldData& world() { return data->CurrentWorld(); }
    MoneyPanel* OpenShop() {
        MoneyPanel* shop = root()->Add<MoneyPanel>();
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    BaseMoneyItem* Entry(MoneyPanel* shop, int i) {
        return shop->MoneyItemList.at(size_t(i)).get();
    }
    int StateOf(MoneyPanel* shop, int i) { return Entry(shop, i)->State(); }
    // The page dots that are lit.
    std::string LitDots(MoneyPanel* shop) {
        std::string lit;
        for (int p = 0; p < MoneyPanel::kPageCount; ++p)
            if (IsShown(shop, "Root/ShowPoints/" + std::to_string(p))) lit += std::to_string(p);
        return lit;
    }
};

TEST_F(MoneyPanelTest, OpensAtThePageOfTheEatenItem) {
    world().ItemIndex = 22;
    world().CurrentItemIndex = 20;
    MoneyPanel* shop = OpenShop();
    ScrollRectBase* scroll = shop->scrollRectBase.get();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->currentPage, 2);  // entries 18 to 26
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 2.0f / 5.0f);
    EXPECT_EQ(LitDots(shop), "2");
    ASSERT_EQ(shop->MoneyItemList.size(), 51u);
    EXPECT_EQ(TextOf(Entry(shop, 20), "Info"), "21");
    EXPECT_EQ(TextOf(Entry(shop, 20), "Unlock/Money/Num"), "2.00K");
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), 9999);  // the interstitial countdown is held

    // The pages are clamped: nothing lies beyond the sixth.
    EXPECT_EQ(MoneyPanel::PageOf(50), 5);
    EXPECT_EQ(MoneyPanel::PageOf(80), 5);
    EXPECT_EQ(MoneyPanel::PageOf(-3), 0);
    scroll->SetPage(9, false, nullptr);
    EXPECT_EQ(scroll->currentPage, 5);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(LitDots(shop), "5");
}

TEST_F(MoneyPanelTest, EntriesShowTheirStateAndTapsSelectOnlyOwnedItems) {
    world().ItemIndex = 4;
    world().CurrentItemIndex = 2;
    MoneyPanel* shop = OpenShop();
    auto states = [&] {
        std::string s;
        for (int i = 0; i < 8; ++i) s += std::to_string(StateOf(shop, i));
        return s;
    };
    EXPECT_EQ(states(), "11011233");
    BaseMoneyItem* forSale = Entry(shop, 5);
    EXPECT_TRUE(IsShown(forSale, "Unlock"));
    EXPECT_TRUE(IsShown(forSale, "GreyIcons"));
    EXPECT_FALSE(IsShown(forSale, "Lock"));
    EXPECT_TRUE(IsShown(Entry(shop, 6), "Lock"));
    // A locked entry shows its silhouette and its price.
    EXPECT_TRUE(IsShown(Entry(shop, 6), "GreyIcons"));
    EXPECT_TRUE(IsShown(Entry(shop, 6), "Lock/Price"));
    EXPECT_EQ(TextOf(Entry(shop, 6), "Lock/Price/Num"), TextOf(Entry(shop, 6), "Unlock/Money/Num"));
    EXPECT_NE(TextOf(Entry(shop, 6), "Lock/Price/Num"), "0");
    EXPECT_TRUE(IsShown(Entry(shop, 2), "Select"));

    struct Tap {
        int entry;
        int eaten_after;
        const char* states_after;
    };
    for (Tap t : {Tap{2, 2, "11011233"},     // the item already eaten: nothing
                  Tap{6, 2, "11011233"},     // locked: nothing
                  Tap{5, 2, "11011233"},     // the one for sale is not owned yet
                  Tap{0, 0, "01111233"}}) {  // owned: eaten from now on
        SCOPED_TRACE(t.entry);
        Press(Entry(shop, t.entry), ".");
        EXPECT_EQ(world().CurrentItemIndex, t.eaten_after);
        EXPECT_EQ(states(), t.states_after);
    }
    // The main panel shows the newly eaten item.
    EXPECT_EQ(TextAt("Buttom/CurrentItem/Value"), "1");
}

TEST_F(MoneyPanelTest, BuyingSelectsTheBoughtItemAndPutsTheNextOnSale) {
    world().ItemIndex = 4;
    world().CurrentItemIndex = 1;
    data->Money = 499;
    MoneyPanel* shop = OpenShop();
    BaseMoneyItem* next = Entry(shop, 5);
    EXPECT_FALSE(Usable(next, "Unlock"));  // 500 is out of reach

    MainPanel::SetMoney(1);  // every entry redraws on a money change
    ASSERT_TRUE(Usable(next, "Unlock"));
    Press(next, "Unlock");
    EXPECT_EQ(data->Money, 0);
    EXPECT_EQ(world().ItemIndex, 5);
    EXPECT_EQ(world().CurrentItemIndex, 5);
    EXPECT_EQ(StateOf(shop, 1), 1);
    EXPECT_EQ(StateOf(shop, 5), 0);
    EXPECT_EQ(StateOf(shop, 6), 2);
    EXPECT_EQ(StateOf(shop, 7), 3);
    EXPECT_FALSE(Usable(Entry(shop, 6), "Unlock"));
}

TEST_F(MoneyPanelTest, ClosingGoesThroughTheAdSchedulerAndUndoesOpening) {
    MoneyPanel* shop = OpenShop();
    EXPECT_EQ(panel->MoneyUI->sortingOrder(), 99);  // the money bar above the shop
    Press(shop, "Root/Close");
    Frame();
    EXPECT_EQ(root()->Get<MoneyPanel>(), nullptr);
    EXPECT_EQ(panel->MoneyUI->sortingOrder(), panel->GetCurrentSortLayer());
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnUnlockItem), 0u);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnCoinChange), 0u);
}

// Paging: a drag turns the page when it is longer than 0.4 of a page or its last move was faster
// than SpeedCritical; never beyond the first or the last page.
class PagingTest : public MoneyPanelTest {
  protected:
    void SetUp() override {
        shop = OpenShop();
        scroll = shop->scrollRectBase.get();
        ASSERT_NE(scroll, nullptr);
        ASSERT_FLOAT_EQ(scroll->Page_PerOne, 600);
        ASSERT_FLOAT_EQ(scroll->LengthDrag, 240);
    }
    // A drag from x to x + dx whose last event moved `lastMove` pixels.
    void DragBy(float dx, float lastMove) {
        const eng::Vec2 start = scroll->transform()->position().xy();
        eng::PointerEventData e;
        e.position = e.pressPosition = start;
        scroll->OnBeginDrag(e);
        e.position = start + eng::Vec2{dx, 0};
        e.delta = {lastMove, 0};
        scroll->OnDrag(e);
        scroll->OnEndDrag(e);
    }
    MoneyPanel* shop = nullptr;
    ScrollRectBase* scroll = nullptr;
};

TEST_F(PagingTest, ADragTurnsThePageOnlyBeyondItsThresholds) {
    struct Case {
        int from;
        float dx, lastMove;
        int to;
    };
    for (Case c : {Case{1, -240, -5, 1},     // exactly 0.4 of a page, slowly: stays
                   Case{1, -240.5f, -5, 2},  // a fraction more: the next page
                   Case{1, 240.5f, 5, 0},    // the finger moved right: the previous page
                   Case{1, -30, -20, 1},     // exactly the critical speed: stays
                   Case{1, -30, -21, 2},     // a flick
                   Case{5, -500, -60, 5},    // past the last page
                   Case{0, 500, 60, 0}}) {   // past the first
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.dx));
        scroll->SetPage(c.from, false, nullptr);
        DragBy(c.dx, c.lastMove);
        EXPECT_EQ(scroll->currentPage, c.to);
        EXPECT_FLOAT_EQ(scroll->scrollendpos, c.to / 5.0f);
        EXPECT_EQ(LitDots(shop), std::to_string(c.to));
    }
}

TEST_F(PagingTest, TheGlideEndsOnThePageAndReportsOnce) {
    int finished = 0;
    scroll->SetPage(3, true, [&] { ++finished; });
    EXPECT_EQ(scroll->currentPage, 3);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);  // it glides, it does not jump
    int frames = 0;
    while (!finished && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_GT(frames, 30);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.6f);  // the rest is jumped exactly
    Run(1);
    EXPECT_EQ(finished, 1);

    // The page already shown: nothing at all, not even the finish action.
    int calls = 0;
    scroll->SetEndDragItem([&](int) { ++calls; });
    scroll->SetDragPageEvent([&](int) { ++calls; });
    scroll->SetPage(3, true, [&] { ++calls; });
    Run(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(PagingTest, SwitchingDragsOffEndsTheRunningDrag) {
    scroll->SetPage(2, false, nullptr);
    const eng::Vec2 start = scroll->transform()->position().xy();
    eng::PointerEventData e;
    e.position = e.pressPosition = start;
    scroll->OnBeginDrag(e);
    e.position = start + eng::Vec2{-300, 0};
    e.delta = {-5, 0};
    scroll->OnDrag(e);
    scroll->SetUseDrag(false);
    EXPECT_FALSE(scroll->bDragging);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(scroll->currentPage, 3);
    scroll->OnBeginDrag(e);  // ignored from now on
    EXPECT_FALSE(scroll->bDragging);
}

TEST_F(MoneyPanelTest, NewFoodOfferUnlocksForAVideo) {
    world().ItemIndex = 3;
    world().CurrentItemIndex = 1;
    NewMoneyPanel* offer = root()->Add<NewMoneyPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf(offer, "Root/Item1/Num"), "4");
    EXPECT_EQ(TextOf(offer, "Root/Item2/Num"), "5");
    EXPECT_EQ(Get<eng::Image>(offer, "Root/Item2/MoneyList")->spriteName(), "Icons/Corn");
    EXPECT_TRUE(MaxADHandler::Inst()->IsPause);

    Press(offer, "Root/ADButton");
    EXPECT_EQ(MaxADHandler::Inst()->RewardEvtName, "Itempush");
    MaxADHandler::Inst()->ShowADCB(true);
    Frame();
    EXPECT_EQ(world().ItemIndex, 4);
    EXPECT_EQ(data->Money, 0);                                 // free
    EXPECT_FALSE(IsShown(panel, "Buttom/NextItem/ADButton"));  // the free-item button sleeps
    EXPECT_EQ(root()->Get<NewMoneyPanel>(), nullptr);
}

TEST_F(MoneyPanelTest, NewFoodOfferWithEveryItemOwnedOffersNothing) {
    world().ItemIndex = 50;
    NewMoneyPanel* offer = root()->Add<NewMoneyPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf(offer, "Root/Item1/Num"), "51");
    EXPECT_FALSE(IsShown(offer, "Root/Item2"));
    EXPECT_FALSE(IsShown(offer, "Root/ADButton"));
    Press(offer, "Root/Close");
    Frame();
    EXPECT_EQ(root()->Get<NewMoneyPanel>(), nullptr);
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime + 10);
}

}  // namespace
