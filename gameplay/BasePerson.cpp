/*
 * Turns bites into a growing body. When the tween that shrinks the food in a hand ends and the
 * character is still eating, the bite's reward goes through AddWeight into two accumulators;
 * SetWeight derives a normalized width and height from them, and RefreshWeight tweens the bones
 * and the model to match. The accumulators, not the weight, decide the shape, so they have to be
 * updated before SetWeight is called. Awake looks up the elements the rest works on, and steps
 * whose element is missing are skipped. LateUpdate brings the visible food sets to the hands,
 * either at once or deferred until their transform is read.
 */
#include "gameplay/BasePerson.h"

#include <string>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponent.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/Swell.h"
#include "gameplay/VFX.h"
#include "ui/UIRoot.h"

namespace tween = eng::tween;

namespace {
constexpr float kWidthThreshold = 250;
constexpr float kHeightThreshold = 10000;
constexpr float kShapeTime = 0.1f;
constexpr float kBiteShrinkTime = 0.15f;
constexpr float kMaxItemSize = 3.5f;

void SetScale(eng::Transform* t, eng::Vec3 s) {
    if (t) t->SetLocalScale(s);
}
void SetPos(eng::Transform* t, eng::Vec3 p) {
    if (t) t->SetLocalPosition(p);
}
}  // namespace

// The sum that crosses the threshold keeps almost nothing of its excess: 240 + 20 gives 250 + 10 x
// 0.00001 = 250.0001. From there another 20 adds 0.02. A value of exactly 250 still takes the
// crossing branch.
float BasePerson::AddToWidth(float xw, float value) {
    if (xw <= kWidthThreshold && xw + value <= kWidthThreshold) return xw + value;
    if (xw > kWidthThreshold) return xw + value * 0.001f;
    return kWidthThreshold + (xw + value - kWidthThreshold) * 0.00001f;
}

// Here the crossing part and later additions are damped alike: 9990 + 30 gives 10000 + 20 x 0.1 =
// 10002, and another 30 gives 10005.
float BasePerson::AddToHeight(float yw, float value) {
    if (yw <= kHeightThreshold && yw + value <= kHeightThreshold) return yw + value;
    if (yw > kHeightThreshold) return yw + value * 0.1f;
    return kHeightThreshold + (yw + value - kHeightThreshold) * 0.1f;
}

void BasePerson::Deserialize(eng::FieldReader& fields) {
    fields.Read("EatSpeed", EatSpeed);
    fields.ReadRef("LeftHand", LeftHand);
    fields.ReadRef("RightHand", RightHand);
}

void BasePerson::Awake() {
    eng::Transform* t = transform();
    Tra = t;
    Model = ChildLookup::Find(t, "Model");
    Top = ChildLookup::Find(t, "Model/Top");
    Bone = ChildLookup::Find(t, "Model/Model/骨架/Bone");
    LeftLeg = ChildLookup::Find(t, "Model/Model/骨架/大腿.L");
    RightLeg = ChildLookup::Find(t, "Model/Model/骨架/大腿.R");
    LeftItems = ChildLookup::Find(t, "LeftItems");
    RightItems = ChildLookup::Find(t, "RightItems");
    animator = ChildLookup::Get<eng::Animator>(t, "Model/Model");
    if (Model)
        for (Swell* s : Model->gameObject()->GetComponentsInChildren<Swell>(true))
            swells_.emplace_back(s);
    // The hands come from Deserialize rather than from a path lookup, so they need their own
    // check; LateUpdate passes over a set whose hand is empty.
    if (!LeftHand || !RightHand)
        eng::Log::Error(t->GetPath(), ": LeftHand or RightHand is not set; the food stays put");
    if (RightItems) RightItems->gameObject()->SetActive(false);
    IsPlay = false;
    IsBoth = false;
    TargetScale = 1;
}

// Top sits below Model, so this reading follows the model's current scale and changes while a
// shape tween is still running.
float BasePerson::Hight() const {
    const eng::Transform* top = Top.get();
    if (!top) return 0;
    return (top->position().y - transform()->position().y) * 5;
}

// `value` is only stored; the shape comes from the accumulators as they are now. Both ratios
// approach 1 without reaching it: a width accumulator of 150 gives 0.5, one of 450 gives 0.75.
void BasePerson::SetWeight(float value) {
    WeightValue = value;
    RefreshWeight(XWeightValue / (XWeightValue + 150), YWeightValue / (YWeightValue + 3000000));
}

void BasePerson::GrowAccumulators(float value) {
    XWeightValue = AddToWidth(XWeightValue, value);
    YWeightValue = AddToHeight(YWeightValue, value);
}

void BasePerson::AddWeight(float value) {
    GrowAccumulators(value);
    // Must follow GrowAccumulators, since SetWeight reads the accumulators. Weight and SetWeight
    // are virtual, so a subclass can keep the weight in its own place.
    SetWeight(Weight() + value);
    if (UIRoot::Inst && Bone)
        UIRoot::Inst->ShowWeightTips(value, ToolManager::GetUIPos(Bone->position()));
}

// Called before the shape is set again, so that an older tween does not keep writing to the same
// bones as the new values.
void BasePerson::KillShapeTweens() {
    for (auto& t : shape_)
        if (t) t.Kill();
}

void BasePerson::RefreshWeight(float Xvalue, float Yvalue) {
    X = eng::Clamp01(Xvalue);
    Y = eng::Clamp01(Const::PlayerScale * Yvalue);
    // Maps X from 0..1 to -0.9..1, so the x and z scales run from 0.1 to 2 while y stays 1. X =
    // 0.5 gives h = 0.05 and a scale of 1.05.
    float h = 1.9f * X - 0.9f;
    eng::Vec3 width{1 + Scale.x * h, 1 + Scale.y * h, 1 + Scale.z * h};
    // Extra sideways offset of the thighs, mirrored for left and right: at X = 1 they stand at
    // 0.00023 + 0.00217 = 0.0024 from the middle.
    float d = 0.00217f * X;
    KillShapeTweens();
    if (Bone) shape_[0] = tween::Scale(Bone.get(), width, kShapeTime);
    if (LeftLeg) {
        shape_[1] = tween::Scale(LeftLeg.get(), width, kShapeTime);
        shape_[2] =
            tween::LocalMove(LeftLeg.get(), {-0.00023f - d, 0.00014f, 0.00401f}, kShapeTime);
    }
    if (RightLeg) {
        shape_[3] = tween::Scale(RightLeg.get(), width, kShapeTime);
        shape_[4] =
            tween::LocalMove(RightLeg.get(), {0.00023f + d, 0.00014f, 0.00401f}, kShapeTime);
    }
    if (Model) shape_[5] = tween::Scale(Model.get(), 1 + 1999 * Y, kShapeTime);
}

// Finds the tweens by the transform they act on, not through the handles in shape_.
void BasePerson::CompleteChangeFast() {
    for (eng::Transform* t : {Bone.get(), LeftLeg.get(), RightLeg.get(), Model.get()})
        if (t) tween::Complete(t);
}

// The factor -0.9 and the thigh positions are what RefreshWeight computes for X = 0. Since the
// accumulators stay, the next SetWeight tweens the body back to their shape.
void BasePerson::ResetModel() {
    KillShapeTweens();
    eng::Vec3 thin{1 + Scale.x * -0.9f, 1 + Scale.y * -0.9f, 1 + Scale.z * -0.9f};
    SetScale(Bone.get(), thin);
    SetScale(LeftLeg.get(), thin);
    SetScale(RightLeg.get(), thin);
    SetPos(LeftLeg.get(), {-0.00023f, 0.00014f, 0.00401f});
    SetPos(RightLeg.get(), {0.00023f, 0.00014f, 0.00401f});
    SetScale(Model.get(), {1, 1, 1});
}

// Looks the elements up itself instead of using the references from Awake, and leaves X and Y as
// they were. Its width runs from 0.5 to 2, against 0.1 to 2 in RefreshWeight.
void BasePerson::ChangeH(float Xvalue, float Yvalue) {
    KillShapeTweens();
    eng::Transform* t = transform();
    eng::Transform* model = ChildLookup::Find(t, "Model");
    eng::Transform* bone = ChildLookup::Find(t, "Model/Model/骨架/Bone");
    eng::Transform* left = ChildLookup::Find(t, "Model/Model/骨架/大腿.L");
    eng::Transform* right = ChildLookup::Find(t, "Model/Model/骨架/大腿.R");
    float x = eng::Clamp01(Xvalue);
    float a = 1.5f * x - 0.5f;
    eng::Vec3 width{1 + Scale.x * a, 1 + Scale.y * a, 1 + Scale.z * a};
    SetScale(bone, width);
    SetScale(left, width);
    SetScale(right, width);
    float dx = 0.00046f + 0.00194f * x;
    SetPos(left, {-dx, 0.00014f, 0.00403f});
    SetPos(right, {dx, 0.00014f, 0.00403f});
    // Keeps the scale within 1 to 2000: a negative height gives 1, 0.5 gives 1000.5, and anything
    // above 1 counts as 1.
    float s = Yvalue < 0 ? 1.0f : 1 + 1999 * std::min(Yvalue, 1.0f);
    SetScale(model, {s, s, s});
}

void BasePerson::OnStartEat(int /*index*/) {
    VFX::GetSound("EatSound" + std::to_string(eng::Random::Range(1, 7)));
}

eng::Transform* BasePerson::HandItems(int index) const {
    return index == 1 ? LeftItems.get() : RightItems.get();
}

void BasePerson::OnReadyEat(int index) {
    eng::Transform* items = HandItems(index);
    if (!items) return;
    // The callback holds a reference and checks it, because the character may be gone by the time
    // the tween ends.
    eng::Ref<BasePerson> self(this);
    // EatSpeed must not be zero here; at 2 the shrinking takes 0.075 s.
    eng::Tweener bite = tween::Scale(items, 0.0f, kBiteShrinkTime / EatSpeed).OnComplete([self] {
        BasePerson* p = self.get();
        if (!p) return;
        // IsPlay is tested when the shrinking ends, not when it starts, so a Stop in between
        // forfeits this bite's weight.
        if (p->IsPlay) p->AddWeight(p->WeightReward());
        EvtDispatcher::Trigger(Events::OnWeightChange);
    });
    (index == 1 ? leftBite_ : rightBite_) = bite;
}

void BasePerson::OnFinishEat(int index) {
    eng::Transform* items = HandItems(index);
    eng::Tweener& bite = index == 1 ? leftBite_ : rightBite_;
    // A shrink still running has to be finished before the scale is restored, or its remaining
    // steps would shrink the food again. TargetScale is used instead of 1 to keep the fit of an
    // oversized food.
    if (bite) bite.Complete();
    if (items) items->SetLocalScale(TargetScale);
}

void BasePerson::Sell(int /*multiple*/) {
    // Both are cleared before SetWeight, which then computes 0 / 150 and 0 / 3000000 and so tweens
    // the body to its thinnest shape.
    XWeightValue = 0;
    YWeightValue = 0;
    SetWeight(0);
}

// An index outside the table is logged and leaves the current food and CurrentItemIndex unchanged.
// ChangeItemScale measures the food at CurrentItemIndex, so select before fitting.
void BasePerson::SelectItem(int index) {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || index < 0 || index >= tables->m_newitemdata_size()) {
        eng::Log::Error(transform()->GetPath(), ": no food item ", index, " to show");
        return;
    }
    std::vector<std::string> name{tables->m_newitemdata(index).name()};
    ToolManager::SetAllChildActiveState(LeftItems.get(), false, name);
    ToolManager::SetAllChildActiveState(RightItems.get(), false, name);
    CurrentItemIndex = index;
}

void BasePerson::SetAnimBool(const char* name, bool value) {
    if (eng::Animator* a = animator.get()) a->SetBool(name, value);
}

void BasePerson::SetAnimFloat(const char* name, float value) {
    if (eng::Animator* a = animator.get()) a->SetFloat(name, value);
}

void BasePerson::Play() {
    SetAnimBool("IsPlay", true);
    IsPlay = true;
}

void BasePerson::Stop() {
    SetAnimBool("IsPlay", false);
    IsPlay = false;
}

void BasePerson::BothBuff(bool isShow) {
    IsBoth = isShow;
    SetAnimBool("IsBoth", isShow);
    if (RightItems) RightItems->gameObject()->SetActive(isShow);
}

void BasePerson::ChangeItemScale() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!LeftItems || !tables || CurrentItemIndex < 0 ||
        CurrentItemIndex >= tables->m_newitemdata_size())
        return;
    const std::string& name = tables->m_newitemdata(CurrentItemIndex).name();
    eng::MeshFilter* mesh = ChildLookup::Get<eng::MeshFilter>(LeftItems.get(), name);
    if (!mesh) return;
    eng::Vec3 size = mesh->bounds().size;
    // Mean edge length of the mesh times its own x scale. With scale 2 and size (3, 2, 1) this is
    // 4, so both sets shrink to 3.5 / 4 = 0.875. A food that fits leaves TargetScale alone;
    // RestoreItemScale is what undoes an earlier fit.
    float a = mesh->transform()->localScale().x * (size.x + size.y + size.z) / 3;
    if (a > kMaxItemSize) {
        TargetScale = kMaxItemSize / a;
        LeftItems->SetLocalScale(TargetScale);
        if (RightItems) RightItems->SetLocalScale(TargetScale);
    }
}

void BasePerson::RestoreItemScale() {
    TargetScale = 1;
    if (LeftItems) LeftItems->SetLocalScale(1.0f);
    if (RightItems) RightItems->SetLocalScale(1.0f);
}

// `i` must not be null. End has to run before `items` is replaced, because it withdraws the mark
// from the set stored there.
void BasePerson::HandFollow::Mark(eng::Transform* i, eng::Transform* h) {
    if (items.get() != i) {
        End();
        items = i;
    }
    if (hand.get() != h) hand = h;
    i->SetPending(this);
    waiting = true;
}

bool BasePerson::HandFollow::End() {
    waiting = false;
    eng::Transform* t = items.get();
    return t && t->ClearPending(this);
}

void BasePerson::HandFollow::CatchUp() {
    // Cleared even if the set or the hand is gone, so that a later LateUpdate can mark the set
    // again.
    waiting = false;
    eng::Transform* i = items.get();
    eng::Transform* h = hand.get();
    if (i && h) i->SetPositionAndRotation(h->position(), h->rotation());
}

void BasePerson::LateUpdate() {
    // The body pieces first: the shoulders they move carry the hands the food follows.
    if (eng::Transform* bone = Bone.get()) {
        const eng::Vec3 scale = bone->localScale();
        // swellBone_ starts at -1 on each axis, which RefreshWeight and ResetModel never produce,
        // so the pieces are placed on the first pass too.
        if (scale != swellBone_) {
            swellBone_ = scale;
            for (auto& s : swells_)
                if (Swell* piece = s.get()) piece->Follow();
        }
    }
    if (eng::Engine::Current().lazyVisuals()) {
        // A set already waiting for its hand stays so until it is read: marking it again, or
        // passing it by while it is hidden, would change nothing (the sets and the hands are
        // the ones found at set-up).
        auto mark = [](HandFollow& f, const eng::Ref<eng::Transform>& set,
                       const eng::Ref<eng::Transform>& hand) {
            if (f.waiting) return;
            eng::Transform* items = set.get();
            if (!items || !items->gameObject()->activeSelf()) return;  // a hidden set (one hand)
            eng::Transform* h = hand.get();
            if (h && items->gameObject()->activeInHierarchy()) f.Mark(items, h);
        };
        mark(leftFollow_, LeftItems, LeftHand);
        mark(rightFollow_, RightItems, RightHand);
        return;
    }
    eng::Transform* left = LeftItems.get();
    eng::Transform* right = RightItems.get();
    eng::Transform* leftHand = LeftHand.get();
    eng::Transform* rightHand = RightHand.get();
    // The food sets are siblings of Model and do not inherit its growth, so its scale is handed to
    // their renderers separately.
    const float grown = Model ? Model->localScale().x : 1.0f;
    auto follow = [grown](HandFollow& f, eng::Transform* items, eng::Transform* hand) {
        if (!items || !hand || !items->gameObject()->activeInHierarchy()) return;
        // Withdraws a mark left from a frame when nothing was drawn, now that the set is placed
        // directly.
        f.End();
        items->SetPositionAndRotation(hand->position(), hand->rotation());
        // Renderers are visited only when the model's scale has changed. Inactive ones are
        // included, so a food shown later already has the right draw scale.
        if (f.drawScale != grown) {
            f.drawScale = grown;
            for (eng::RenderComponent* r :
                 items->gameObject()->GetComponentsInChildren<eng::RenderComponent>(true))
                r->SetDrawScale(items, grown);
        }
    };
    follow(leftFollow_, left, leftHand);
    follow(rightFollow_, right, rightHand);
}

// Withdraws both marks, so no transform is left waiting on a follow that belongs to this
// component; only a set that was really waiting is moved to its hand.
void BasePerson::OnDetached() {
    // The sets keep where the hands were last seen.
    for (HandFollow* f : {&leftFollow_, &rightFollow_})
        if (f->End()) f->CatchUp();
    eng::Behaviour::OnDetached();
}
