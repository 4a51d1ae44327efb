// BasePerson: a character that sits at a table and eats (the player's character, the battle
// opponent and the crowd rivals derive from it).
//
// Eating is driven by the model's animation controller ("Animators/Eater"): while its "IsPlay"
// parameter is on it loops a pause (speed "WaitSpeed") and a bite (speed "EatSpeed") whose three
// events reach this character through AnimatorCB: OnStartEat (a bite sound), OnReadyEat (the
// food in that hand shrinks away over 0.15 s / EatSpeed, then, if still eating, the bite's worth
// is added; OnWeightChange is raised either way) and OnFinishEat (the food is shown again). Hand
// index 1 is the left hand (LeftItems), any other value the right one (RightItems).
//
// Weight to shape: every addition grows two damped accumulators (width: threshold 250, beyond
// it x 0.001, the crossing part x 0.00001; height: threshold 10000, beyond it x 0.1); writing the
// weight reshapes the body from X = Xw / (Xw + 150) and Y = Yw / (Yw + 3000000) through 0.1 s
// tweens: belly and thigh bones widen with h = 1.9 X - 0.9, the thighs move outward, the whole
// model grows to 1 + 1999 Y. The height reading Hight grows with it.
//
// Scene structure below the character's root (child paths): "Model" (the model root),
// "Model/Top" (top of the head), "Model/Model" (the animator, with AnimatorCB), the bones
// "Model/Model/骨架/Bone", "Model/Model/骨架/大腿.L" and ".R", the item sets "LeftItems" and
// "RightItems" (one child per food item, named as the item). The hand bones are scene fields.
// A missing element is logged when the character is set up and what needs it is skipped.
//
// Data fields: "EatSpeed" (1), "LeftHand", "RightHand" (paths of the hand bones).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace eng {
class Animator;
}
class Swell;

class BasePerson : public eng::Behaviour {
  public:
    // Found (or read from the scene) once, when the character is set up.
    eng::Ref<eng::Transform> Tra, LeftHand, RightHand, Top, Model;
    // Divides the length of a bite's shrinking step.
    float EatSpeed = 1;
    eng::Ref<eng::Transform> Bone, LeftLeg, RightLeg;
    float WeightValue = 0;
    // Per-axis gain of the width change; y is never changed.
    const eng::Vec3 Scale{1, 0, 1};
    eng::Ref<eng::Transform> LeftItems, RightItems;
    eng::Ref<eng::Animator> animator;
    bool IsPlay = false;
    bool IsBoth = false;
    int CurrentItemIndex = 0;
    float TargetScale = 1;
    float XWeightValue = 0;
    float YWeightValue = 0;
    // The normalized width and height last applied to the shape.
    float X = 0;
    float Y = 0;

    // The set-up at creation: finds the elements, hides RightItems, not eating, TargetScale 1.
    void Awake() override;
    virtual void Init() {}
    // (world y of Top - world y of the root) x 5; 0 without a Top.
    float Hight() const;
    virtual void RefreshWaitSpeed() {}
    virtual void RefreshEatSpeed() {}
    virtual float Weight() const { return WeightValue; }
    // Stores the weight and applies the shape for the accumulators.
    virtual void SetWeight(float value);
    // Grows the accumulators and the weight by `value` and shows a floating weight tip.
    virtual void AddWeight(float value);
    // Tweens the body to the shape of the two normalized values.
    virtual void RefreshWeight(float Xvalue, float Yvalue);
    // Sets a shape at once, with its own constants (not used by the game's flows).
    virtual void ChangeH(float Xvalue, float Yvalue);
    // One of the six bite sounds.
    virtual void OnStartEat(int index);
    // Clears both accumulators and the weight (subclasses pay out first).
    virtual void Sell(int multiple);
    // The worth of one bite (0 here).
    virtual float WeightReward() { return 0; }

    // Brings every running shape tween to its end at once.
    void CompleteChangeFast();
    // The zero-weight shape at once; accumulators and weight untouched.
    void ResetModel();
    void OnReadyEat(int index);
    void OnFinishEat(int index);
    // Shows food item `index` (by its table name) in both hands.
    void SelectItem(int index);
    void Play();
    void Stop();
    void BothBuff(bool isShow);
    // Shrinks an oversized food model (scaled mean bounding size above 3.5) to fit the hands.
    void ChangeItemScale();
    void RestoreItemScale();

    // The accumulator rules, on their own: the width and height accumulators after adding
    // `value`.
    static float AddToWidth(float xw, float value);
    static float AddToHeight(float yw, float value);

    void Deserialize(eng::FieldReader& fields) override;
    // The item sets follow the hands (world position and rotation). While nothing draws
    // (Engine::lazyVisuals) they are marked pending instead and follow when next read. When
    // drawn, the food meshes also grow with the model (a draw-only scale about the set, so the
    // sets' own scales, which fitting and biting own, keep their values).
    void LateUpdate() override;

  protected:
    // The accumulator growth shared by every kind of character (AddWeight's first two steps).
    void GrowAccumulators(float value);
    // Sets a bool / float parameter of the animator, if there is one.
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    // The item set that bites for an event's hand index.
    eng::Transform* HandItems(int index) const;

    void OnDetached() override;

  private:
    // An item set's follow of its hand, left until the set's values are read.
    struct HandFollow final : eng::TransformCatchUp {
        eng::Ref<eng::Transform> items, hand;
        // Leaves set `i` waiting for hand `h`, unless it already waits for it.
        void Mark(eng::Transform* i, eng::Transform* h);
        bool End();  // true when the set was waiting
        void CatchUp() override;
        float drawScale = 1;   // the model scale last given to the set's renderers
        bool waiting = false;  // `items` is pending with this follow
    };
    HandFollow leftFollow_, rightFollow_;
    void KillShapeTweens();
    // The model's pieces that follow the growth bones along their own curve (Swell), placed
    // after the frame's shape tweens while the belly bone's scale changes.
    std::vector<eng::Ref<Swell>> swells_;
    eng::Vec3 swellBone_{-1, -1, -1};
    eng::Tweener shape_[6];
    eng::Tweener leftBite_, rightBite_;
};
