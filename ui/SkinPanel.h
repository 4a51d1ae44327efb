// SkinPanel: dresses the player's character. Three tabs (body colour, hats, glasses), each a grid
// of SkinItemCom items, beside the showcase figure seen through "Root/RawImage" (dragging over it
// turns the figure). Opened by the main panel's skin button.
//
// Elements (child paths): "Root", "Root/Close", "Root/Name", the grids "Root/ColorList",
// "Root/HatList", "Root/GlassList", the unlock button "Root/Open" with its key count
// "Root/Open/Money", the tabs "Root/Color", "Root/Hat", "Root/Glass", the rewarded-ad button
// "Root/ADButton" (its child "Text" shows the reward), the tab indicator (the first child of
// "Root/Tip"), the showcase picture "Root/RawImage" and the bottom sheet "BackGround". On creation
// the picture becomes a square as high as the interface root above the sheet.
//
// Init takes the three skin models, initialises every item and the three grids, opens on the hat
// tab, listens to OnKeyChange, attaches the buttons, turns the showcase to face front, switches on
// the showcase camera and holds the interstitial countdown (MaxTime 9999). Whenever the panel
// becomes active an interstitial is asked for ("皮肤界面").
//
// Wearing: a tap on an owned skin wears it; a tap on the worn hat or glasses takes it off (the
// default hat comes back); the worn colour does nothing. The player and the showcase follow.
// Unlocking: on the hat and glasses tabs, "Root/Open" takes 10 keys and opens the carousel
// (UnlockSkinPanel) over the locked skins of the tab; it is interactable only with 10 keys and a
// locked skin left, and refuses (logged, nothing spent) otherwise. The carousel calls Unlock with
// the skin it won when it closes. The ad button gives 5 keys for a watched video.
//
// Close goes through the ad scheduler's panel-close protocol; Close() removes the buttons and the
// listener and switches the showcase camera off again.
#pragma once

#include <vector>

#include "data/SkinType.h"
#include "engine/tween/Tween.h"
#include "ui/BasePanel.h"
#include "ui/CountUpText.h"

namespace eng {
class Button;
class RawImage;
class RectTransform;
class Text;
}  // namespace eng

class SkinItemCom;
class SkinModel;

class SkinPanel : public BasePanel {
  public:
    // The tab indicator's local x under each tab.
    static constexpr float kColorTipX = 162, kHatTipX = -174, kGlassTipX = 0;
    static constexpr float kTipMoveTime = 0.35f;
    // The placement of the ad button's video and the interstitial asked for on opening.
    static constexpr const char* kKeyVideo = "key";
    static constexpr const char* kInterstitial = "皮肤界面";

    eng::Ref<eng::Transform> RootTra;
    eng::Ref<eng::Button> CloseBtn;
    eng::Ref<eng::Text> NameTxt;
    eng::Ref<eng::Transform> ColorListTra, HatListTra, GlassListTra;
    eng::Ref<eng::Button> OpenBtn;
    eng::Ref<eng::Text> MoneyTxt;
    eng::Ref<eng::Button> ColorBtn, HatBtn, GlassBtn;
    eng::Ref<eng::Button> ADButton;
    eng::Ref<eng::Transform> TipShow;
    eng::Ref<eng::RawImage> PersonImage;
    eng::Ref<eng::RectTransform> BackGround;

    // The items of the current tab, in grid order, and the current grid.
    std::vector<eng::Ref<SkinItemCom>> SkinItems;
    eng::Ref<eng::Transform> ListTra;
    SkinType CurrentSkinType = SkinType::Hat;
    // The player model's skin models (set by Init); CurrentSkinModel is the current tab's.
    SkinModel* ColorSkin = nullptr;
    SkinModel* HatSkin = nullptr;
    SkinModel* GlassSkin = nullptr;
    SkinModel* CurrentSkinModel = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Init() override;
    // Shows the tab of `skinType`: the indicator slides under it, only the other tabs take taps,
    // only its grid is shown, the unlock controls are refreshed; with `isInit` the grid's states
    // are drawn from the model's worn skin.
    void SelectSkinType(SkinType skinType, bool isInit);
    // Wears skin `index` of the current tab (-1: takes the hat or glasses off) unless `isInit`
    // or it is worn already, dresses the player and the showcase, redraws the grid's states.
    void SelectItem(int index, bool isInit);
    // The carousel's result: unlocks and wears `unlockIndex` of the current tab and reports
    // "skin_unlock". An index outside the tab's skins is logged and ignored.
    void Unlock(int unlockIndex);
    // The unlock controls: "Root/Open" and the ad button shown on the hat and glasses tabs only,
    // the unlock button interactable by CanOpen, the key count as "7/10".
    void RefreshGetState();
    // 10 keys or more and a locked skin left on the current (hat or glasses) tab.
    bool CanOpen() const;
    void OpenBtnCB();
    void ADButtonCB();
    void CloseBtnCB() override;
    void Close() override;

  private:
    SkinModel* ModelOf(SkinType type) const;
    eng::Transform* ListOf(SkinType type) const;
    void SetShowCamera(bool on);
    void OnKeyChange();
    eng::Tweener tipMove_;
    CountUpText keyCount_;
};
