// UnlockSkinPanel: the carousel that wins a locked skin. Opened by the skin panel's unlock button
// (which has paid the keys) and handed the kind and the locked skin indices with Init(skin,
// indexs).
//
// Elements (child paths): "Root", the scroll view "Root/Scroll View" with its viewport
// ".../Viewport" and the horizontal strip of slots ".../Viewport/Content", and the win effect
// "Root/Advanced" (hidden until a slot wins). Each slot has the children "Icon" and "GreyIcon";
// a slot's name is the skin index it shows.
//
// The spin, in game time: the strip runs left at 500 units/s for 4 s, slows linearly to 125 over
// 1 s, and from 2 s after the slowing began (IsStartSelect) stops on the first slot, in strip
// order, that comes within 6 units of the scroll view's centre (its scale above 0.99). Slots shrink
// to MinScale and grey out with their distance from the centre (fully at 300 units). Whenever the
// strip has run 250 units left, its two first slots move to its end with new skins and the strip
// shifts back by X (two slots), so the row never runs out. Every slot's skin is drawn uniformly
// and independently from the locked ones, so each is equally likely to be won.
//
// The win: the effect shows, the slot punches, and 1.2 s later the panel closes and the skin panel
// unlocks and wears the skin. Nothing cancels a spin. The interstitial countdown is paused from
// Init until the panel closes. Init with no locked skin logs, closes the panel and unlocks nothing.
#pragma once

#include <vector>

#include "data/SkinType.h"
#include "engine/core/Routine.h"
#include "ui/BasePanel.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollRect;
class Image;
}  // namespace eng

class UnlockSkinPanel : public BasePanel {
  public:
    static constexpr float kSpeed = 500;         // units per second at Scale 1
    static constexpr float kFullSpeedTime = 4;   // seconds at full speed
    static constexpr float kSlowScale = 0.25f;   // Scale after slowing down
    static constexpr float kSlowTime = 1;        // seconds of slowing down
    static constexpr float kSelectDelay = 2;     // from the start of slowing to IsStartSelect
    static constexpr float kRecycleX = -250;     // strip x below which two slots are recycled
    static constexpr float kFadeDistance = 300;  // distance at which a slot is smallest and grey
    static constexpr float kWinScale = 0.99f;    // a slot scaled above this is at the centre
    static constexpr float kCloseDelay = 1.2f;   // from the win to the unlock

    eng::Ref<eng::Transform> RootTra;
    eng::Ref<eng::Image> ViewportImg;
    eng::Ref<eng::RectTransform> ContentTra;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> Advanced;

    // The slots in strip order, first = leftmost.
    std::vector<eng::Ref<eng::RectTransform>> Children;
    float Scale = 1;
    std::vector<int> Indexs;
    SkinType skinType = SkinType::Hat;
    bool IsStartSelect = false;
    bool IsFinish = false;
    // The won skin index; -1 until a slot wins.
    int CurrentIndex = -1;
    float MinScale = 0.5f;
    float Width = 150;
    float X = (MinScale * Width + 20) * 2;

    void Awake() override;
    // Pauses the interstitial countdown, keeps the kind and the candidates, starts the spin.
    void Init(SkinType skin, std::vector<int> indexs);
    using BasePanel::Init;
    void Start() override;
    void Update() override;
    // Gives slot `tra` a skin drawn uniformly from Indexs: its icons (hats and glasses) and its
    // name. `index` is the slot's place in the strip (unused by the draw).
    void SetIndex(eng::Transform* tra, int index);
    // Closes the panel, then the skin panel unlocks the won skin.
    void CloseBtnCB() override;
    // Resumes the interstitial countdown.
    void Close() override;

  private:
    eng::Routine ISpin();
    eng::Routine IFinish();
    void Recycle();
    bool spinning_ = false;
    // The won prize shown large over the strip (drawn only).
    void Reveal(eng::Transform* slot);
    const eng::RectTransform* tickSlot_ = nullptr;  // the slot last at the centre
};
