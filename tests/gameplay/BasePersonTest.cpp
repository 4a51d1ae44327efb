// The eating character: the two weight accumulators, weight to shape, the bite cycle of the
// animation events (hands, a bite after Stop, the shrink time), item selection and fitting, the
// items following the hands, and a character whose model lacks elements.
#include <gtest/gtest.h>

#include "engine/core/Serialization.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/BasePerson.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

// A character whose bite is worth a set amount.
struct TestEater : BasePerson {
    float reward = 1;
    float WeightReward() override { return reward; }
};
ENG_REGISTER_COMPONENT(TestEater);

class BasePersonTest : public WorldFixture {
  protected:
    TestEater* eater = MakeCharacter<TestEater>("TestEater", "Eater");
};

TEST(BasePersonRules, AccumulatorsGrowWithTheirThresholdsAndFactors) {
    struct Case {
        float before, add, width, height;
    } cases[] = {
        {0, 10, 10, 10},
        {240, 10, 250, 250},            // reaching a threshold exactly is still below it
        {240, 20, 250.0001f, 260},      // width: the 10 beyond 250 count x 0.00001
        {300, 20, 300.02f, 320},        // width beyond 250: x 0.001
        {9990, 20, 9990.02f, 10001},    // height: the 10 beyond 10000 count x 0.1
        {20000, 20, 20000.02f, 20002},  // height beyond 10000: x 0.1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_FLOAT_EQ(BasePerson::AddToWidth(c.before, c.add), c.width);
        EXPECT_FLOAT_EQ(BasePerson::AddToHeight(c.before, c.add), c.height);
    }
}

TEST_F(BasePersonTest, WeightSetsTheShapeFromBothAccumulators) {
    ASSERT_NE(eater, nullptr);
    struct Case {
        float xw, yw;
        float boneX, leftLegX, modelScale;
    } cases[] = {
        {0, 0, 0.1f, -0.00023f, 1},
        // just above the width threshold: X = 250/400 = 0.625, h = 0.2875
        {250, 0, 1.2875f, -0.00023f - 0.00217f * 0.625f, 1},
        // 10000 of height: Y = 10000 / 3010000, model 1 + 1999 Y (about 7.6)
        {0, 10000, 0.1f, -0.00023f, 1 + 1999 * (10000.0f / 3010000.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xw + c.yw);
        eater->XWeightValue = c.xw;
        eater->YWeightValue = c.yw;
        eater->SetWeight(c.xw + c.yw);
        Run(0.2);  // the 0.1 s shape tweens are over
        EXPECT_NEAR(eater->Bone->localScale().x, c.boneX, 1e-5f);
        EXPECT_FLOAT_EQ(eater->Bone->localScale().y, 1);
        EXPECT_NEAR(eater->Bone->localScale().z, c.boneX, 1e-5f);
        EXPECT_NEAR(eater->LeftLeg->localPosition().x, c.leftLegX, 1e-7f);
        EXPECT_NEAR(eater->RightLeg->localPosition().x, -c.leftLegX, 1e-7f);
        EXPECT_NEAR(eater->LeftLeg->localScale().x, c.boneX, 1e-5f);
        EXPECT_NEAR(eater->Model->localScale().x, c.modelScale, 1e-3f);
        EXPECT_NEAR(eater->Hight(), 8 * c.modelScale, 1e-2f);  // a resting character reads 8
    }
}

TEST_F(BasePersonTest, ResetModelAppliesTheZeroShapeAtOnceAndKeepsTheWeight) {
    eater->XWeightValue = 200;
    eater->YWeightValue = 200;
    eater->SetWeight(200);
    Run(0.2);
    eater->SetWeight(200);  // a reshape is running when the reset comes
    eater->ResetModel();
    Run(0.2);
    EXPECT_NEAR(eater->Bone->localScale().x, 0.1f, 1e-6f);
    EXPECT_NEAR(eater->Bone->localScale().z, 0.1f, 1e-6f);
    EXPECT_EQ(eater->RightLeg->localPosition(), (eng::Vec3{0.00023f, 0.00014f, 0.00401f}));
    EXPECT_EQ(eater->Model->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(eater->Weight(), 200);
    EXPECT_EQ(eater->XWeightValue, 200);
}

TEST_F(BasePersonTest, ABiteAddsItsWorthOnlyWhileEatingButAlwaysAnnouncesTheChange) {
    int* changes = Count(Events::OnWeightChange);
    eater->reward = 3;
    eater->Play();
    eater->OnReadyEat(1);
    Run(0.2);
    EXPECT_EQ(eater->Weight(), 3);
    EXPECT_EQ(*changes, 1);

    eater->OnReadyEat(1);
    eater->Stop();  // stopped before the shrink ends
    Run(0.2);
    EXPECT_EQ(eater->Weight(), 3);
    EXPECT_EQ(*changes, 2);
}

TEST_F(BasePersonTest, HandOneBitesWithTheLeftItemsAndEveryOtherIndexWithTheRight) {
    eater->BothBuff(true);  // the right items are shown
    for (int hand : {1, 0, 2}) {
        SCOPED_TRACE(hand);
        eater->OnReadyEat(hand);
        Run(0.05);
        bool left = hand == 1;
        EXPECT_EQ(eater->LeftItems->localScale().x < 1, left);
        EXPECT_EQ(eater->RightItems->localScale().x < 1, !left);
        eater->OnFinishEat(hand);  // completes the shrink at once, then shows the food again
        EXPECT_EQ(eater->LeftItems->localScale().x, 1);
        EXPECT_EQ(eater->RightItems->localScale().x, 1);
    }
}

TEST_F(BasePersonTest, EatSpeedDividesTheShrinkTime) {
    eater->Play();
    eater->EatSpeed = 2;  // 0.075 s
    eater->OnReadyEat(1);
    Run(5 / 60.0);
    EXPECT_EQ(eater->Weight(), 1);
    eater->EatSpeed = 1;  // 0.15 s
    eater->OnReadyEat(1);
    Run(5 / 60.0);
    EXPECT_EQ(eater->Weight(), 1);
    Run(5 / 60.0);
    EXPECT_EQ(eater->Weight(), 2);
}

TEST_F(BasePersonTest, SelectItemShowsOnlyThatFoodInBothHands) {
    eater->SelectItem(2);
    EXPECT_EQ(eater->CurrentItemIndex, 2);
    for (eng::Transform* items : {eater->LeftItems.get(), eater->RightItems.get()})
        for (int i = 0; i < items->childCount(); ++i)
            EXPECT_EQ(items->GetChild(i)->gameObject()->activeSelf(),
                      items->GetChild(i)->name() == "Cookie");
    EXPECT_FALSE(eater->RightItems->gameObject()->activeSelf());  // hidden until both hands eat
}

TEST_F(BasePersonTest, ChangeItemScaleShrinksOnlyFoodLargerThanTheHands) {
    // A food model of mean size exactly 3.5 fits; scaled twice as large it is brought back to 3.5.
    auto* big = eng::GameObject::Create("Apple", eater->LeftItems.get());
    eater->LeftItems->GetChild(0)->gameObject()->SetName(
        "SmallApple");  // the shipped apple steps aside
    big->AddComponent<eng::MeshFilter>()->SetMesh(
        std::make_shared<eng::Mesh>(eng::Mesh::Box({3.5f, 3.5f, 3.5f})));
    eater->CurrentItemIndex = 0;
    eater->ChangeItemScale();
    EXPECT_EQ(eater->TargetScale, 1);
    big->transform()->SetLocalScale(2.0f);
    eater->ChangeItemScale();
    EXPECT_FLOAT_EQ(eater->TargetScale, 0.5f);
    EXPECT_FLOAT_EQ(eater->RightItems->localScale().x, 0.5f);
    eater->RestoreItemScale();
    EXPECT_EQ(eater->TargetScale, 1);
    EXPECT_EQ(eater->LeftItems->localScale().x, 1);
}

TEST_F(BasePersonTest, TheFoodFollowsTheHandsAfterAnimation) {
    eater->Play();
    Run(1.4);  // into the first bite: the arm is moving
    EXPECT_LT(eng::Vec3::Distance(eater->LeftItems->position(), eater->LeftHand->position()),
              1e-4f);
    EXPECT_NE(eater->LeftItems->position(), eng::Vec3{});
}

TEST_F(BasePersonTest, DrawnFoodGrowsWithTheModelWhileItsScalesKeepTheirValues) {
    auto foodScales = [this] {
        std::vector<float> out;
        for (auto* r :
             eater->LeftItems->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true))
            out.push_back(r->drawScale());
        return out;
    };
    eater->YWeightValue = 3000000;  // Y = 0.5: the model grows to 1000.5
    eater->SetWeight(1);
    eater->CompleteChangeFast();
    Run(0.1);
    for (float k : foodScales()) EXPECT_EQ(k, 1);  // nothing draws: nothing paid

    eng::HeadlessRenderer renderer;
    engine.SetRenderer(&renderer);
    Run(0.1);
    engine.SetRenderer(nullptr);
    ASSERT_FALSE(foodScales().empty());
    for (float k : foodScales()) EXPECT_FLOAT_EQ(k, 1000.5f);
    EXPECT_EQ(eater->LeftItems->localScale().x, 1);
    EXPECT_EQ(eater->TargetScale, 1);
}

TEST_F(BasePersonTest, AMissingElementIsReportedOnceAndItsFeatureSkipped) {
    log.Clear();
    nlohmann::json bare = {{"name", "Bare"},
                           {"components", {{{"type", "TestEater"}}}},
                           {"children", {{{"name", "Model"}}, {{"name", "LeftItems"}}}}};
    auto* person = Build(bare)->GetComponent<TestEater>();
    EXPECT_TRUE(log.Contains("Bare: missing child 'Model/Top'"));
    EXPECT_TRUE(log.Contains("Bare: missing child 'Model/Model/骨架/Bone'"));
    EXPECT_TRUE(log.Contains("Bare: missing child 'RightItems'"));
    person->Play();
    person->AddWeight(5);
    person->OnReadyEat(2);  // no right items: nothing to shrink
    person->OnReadyEat(1);
    Run(0.3);
    EXPECT_EQ(person->Weight(), 6);
    EXPECT_EQ(person->Hight(), 0);
}

}  // namespace
