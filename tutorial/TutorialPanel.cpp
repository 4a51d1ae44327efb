/*
 * Plays a list of steps one after another and draws the overlay they point with. Update polls the
 * current step, ends it and starts the next; a step that fails in Start has the overlay cleared
 * and the list ended. Steps call back into SetTarget, FocusTo, ShowInfo and the camera relay
 * methods, and their End undoes this through the matching revoke and close methods. Played steps
 * stay in the list until the panel is destroyed, with index marking the current one, so a later
 * list is simply appended.
 */
#include "tutorial/TutorialPanel.h"

#include <algorithm>
#include <utility>

#include "core/ToolManager.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tutorial/BaseTutorial.h"
#include "tutorial/CamEventPermeate.h"
#include "tutorial/EventPermeate.h"

ENG_REGISTER_COMPONENT(TutorialPanel);

namespace {

void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

bool Shown(eng::Transform* t) {
    return t && t->gameObject()->activeSelf();
}

eng::Text* TextAt(eng::Transform* t, const char* path) {
    eng::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject()->GetComponent<eng::Text>() : nullptr;
}

eng::RectTransform* RectAt(eng::Transform* t, const char* path) {
    return t ? eng::RectTransform::From(t->Find(path)) : nullptr;
}

// Places `r` (a child anchored at its parent's centre) over the rectangle [x0, x1] x [y0, y1] of
// the parent's local space; an empty rectangle hides it.
void PlaceRect(eng::RectTransform* r, const eng::Rect& parent, float x0, float y0, float x1,
               float y1) {
    if (!r) return;
    // A hole touching the left edge, for example, gives the left piece x0 = x1, and that piece is
    // hidden.
    const bool empty = x1 <= x0 || y1 <= y0;
    r->gameObject()->SetActive(!empty);
    if (empty) return;
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0, 0});
    // The pivot is the lower left corner and the anchor is the parent's centre, so the position is
    // that corner's offset from the centre. In a parent running from 0 to 200, a corner at 20
    // gives 20 - 100 = -80.
    r->SetAnchoredPosition(eng::Vec2{x0, y0} - parent.center());
    r->SetSizeDelta({x1 - x0, y1 - y0});
}

}  // namespace

// ------------------------------------------------------------------ set-up

void TutorialPanel::Deserialize(eng::FieldReader& f) {
    BasePanel::Deserialize(f);
    f.ReadRef("InfoRoot", InfoRoot);
}

void TutorialPanel::Awake() {
    ClickRoot = FindElement("ClickRoot");
    FocusMat = FindComponent<eng::Image>("ClickRoot/Focus");
    FocusHand = FindElement("ClickRoot/Hand");
    ClickInfo = FindElement("InfoRoot/Info");
    MoveRoot = FindElement("MoveRoot");
    MoveHand = FindElement("MoveRoot/MoveHand");
    Mask = FindElement("Mask");
    if (!InfoRoot) eng::Log::Error("UI/TutorialPanel: no info box (the field \"InfoRoot\")");

    if (ClickRoot) {
        permeate_ = ClickRoot->gameObject()->GetComponentInChildren<EventPermeate>(true);
        if (!permeate_)
            eng::Log::Error("UI/TutorialPanel: no tap filter (EventPermeate) below \"ClickRoot\"");
    }
    if (FocusMat) {
        eng::Transform* focus = FocusMat->transform();
        holeTop_ = RectAt(focus, "Top");
        holeBottom_ = RectAt(focus, "Bottom");
        holeLeft_ = RectAt(focus, "Left");
        holeRight_ = RectAt(focus, "Right");
        holeFrame_ = RectAt(focus, "Frame");
    }
    if (MoveHand) moveImage_ = MoveHand->gameObject()->GetComponentInChildren<eng::Image>(true);
    // The pointing hand presses on the spot it shows, for as long as the panel lives.
    if (FocusHand)
        if (eng::Transform* image = FocusHand->Find("Image"))
            eng::tween::Scale(image, 0.86f, 0.45f)
                .SetEase(eng::Ease::InOutQuad)
                .SetLoops(-1, eng::LoopType::Yoyo);

    SetActive(ClickRoot.get(), false);
    SetActive(ClickInfo.get(), false);
    SetActive(MoveRoot.get(), false);
    SetActive(Mask.get(), false);
}

void TutorialPanel::Start() {
    BasePanel::Start();
    SetCurrentSortLayer(kSortLayer);
}

void TutorialPanel::OnDestroy() {
    // The steps go with the panel: their listeners are removed, their End does not run.
    OnUpdate = {};
    finishCb = {};
    currentTutorial = nullptr;
    isPlaying = false;
    RemoveCamRelay();
    if (EventPermeate* p = permeate_.get()) p->SetTarget(nullptr, {});
    // Last, because OnUpdate and the target actions can capture a step and must be emptied before
    // the steps are destroyed.
    tutorials.clear();
}

// ------------------------------------------------------------------ playing

void TutorialPanel::StartTutorial(Steps list, std::function<void()> cb) {
    // Null entries are dropped, so every index below the list's size names a real step.
    for (auto& step : list)
        if (step) tutorials.push_back(std::move(step));
    // If a list is already playing, the new steps join its end and this action replaces the
    // earlier one, which is dropped without running.
    finishCb = std::move(cb);
    if (isPlaying) return;
    // index stands just past the steps already played. After a first list of 5 steps it is 5, so a
    // second list starts at its own first step.
    if (size_t(index) < tutorials.size()) {
        StartCurrent();
    } else {
        FinishList();
    }
}

void TutorialPanel::StartCurrent() {
    // Set before Start, so a StartTutorial call made by the step's start action only appends and
    // does not start a second step.
    isPlaying = true;
    // The raw pointer stays valid when the list grows, since growth moves the owning pointers and
    // not the steps.
    currentTutorial = tutorials[size_t(index)].get();
    currentTutorial->Start();
    // Start can run script actions, and OnDestroy empties currentTutorial, so the pointer is
    // tested again.
    if (currentTutorial && currentTutorial->IsBroken()) Abort(*currentTutorial);
}

void TutorialPanel::FinishList() {
    // Cleared before the action runs, so a StartTutorial call made from it begins playing at once
    // instead of only appending.
    isPlaying = false;
    currentTutorial = nullptr;
    // Moved out first: the action usually closes this panel, and may start another list.
    if (std::function<void()> cb = std::exchange(finishCb, {})) cb();
}

void TutorialPanel::Abort(BaseTutorial& step) {
    eng::Log::Error("TutorialPanel: step ", index + 1, " of ", tutorials.size(),
                    step.Name.empty() ? std::string() : " (" + step.Name + ")", ": ",
                    step.BrokenReason(), "; the tutorial ends");
    // The failed step's End is not called, so the overlay is cleared here without knowing which
    // parts the step had used.
    ClearOverlay();
    // Counts the remaining steps as played: they are neither started nor ended, and a later list
    // begins after them.
    index = int(tutorials.size());
    FinishList();
}

void TutorialPanel::ClearOverlay() {
    OnUpdate = {};
    RevokeTarget(true);
    RevokeTarget(false);
    HideInfoScrollBanner();
    CloseInfo();
    EndHandMove();
}

void TutorialPanel::Update() {
    if (isPlaying && currentTutorial && currentTutorial->IsFinish()) {
        // Emptied before End, so nothing called from End can find the step still current and end
        // it twice.
        BaseTutorial* done = std::exchange(currentTutorial, nullptr);
        done->End();
        index += 1;
        // The size is read after End, whose action may have appended more steps.
        if (size_t(index) < tutorials.size()) {
            StartCurrent();
        } else {
            FinishList();
        }
    }
    // Follows the step change, so a step started in this frame gets its first call in the same
    // frame.
    if (OnUpdate) {
        // A copy: the action may replace or clear itself.
        std::function<void()> update = OnUpdate;
        update();
    }
}

void TutorialPanel::LateUpdate() {
    // SetTarget places the hole once; repeating it here keeps it around a target that moves or
    // changes size.
    PlaceFocusHole();
}

// ------------------------------------------------------------------ targets

void TutorialPanel::SetTarget(bool isui, bool isRotate, eng::GameObject* t,
                              std::function<void()> action) {
    if (!isui) SetActive(Mask.get(), true);
    SetActive(ClickRoot.get(), true);
    if (FocusHand) FocusHand->SetLocalEulerAngles({0, isRotate ? 180.0f : 0.0f, 0});
    // Only an interface target needs the focus image, which carries the tap filter and the hole; a
    // world target gets the mask instead.
    if (FocusMat) FocusMat->gameObject()->SetActive(isui);
    if (isui) {
        if (EventPermeate* p = permeate_.get()) p->SetTarget(t, std::move(action));
        focusTarget_ = t ? t->rectTransform() : nullptr;
        // Must come after ClickRoot and the focus image are switched on, because PlaceFocusHole
        // returns early for an inactive image.
        PlaceFocusHole();
    } else if (CamEventPermeate* relay = AttachCamRelay()) {
        relay->SetTarget(t, std::move(action));
    }
}

void TutorialPanel::RevokeTarget(bool isui) {
    SetActive(Mask.get(), false);
    SetActive(ClickRoot.get(), false);
    if (isui) {
        if (EventPermeate* p = permeate_.get()) p->SetTarget(nullptr, {});
        focusTarget_ = nullptr;
    } else {
        RemoveCamRelay();
    }
}

CamEventPermeate* TutorialPanel::AttachCamRelay() {
    // A relay marked for destruction would take the move or target given to it along, so a new one
    // is added instead.
    if (CamEventPermeate* relay = relay_.get(); relay && !relay->IsDestroyRequested()) return relay;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    relay_ = cam->gameObject()->AddComponent<CamEventPermeate>();
    return relay_.get();
}

void TutorialPanel::RemoveCamRelay() {
    if (CamEventPermeate* relay = relay_.get()) eng::GameObject::Destroy(relay);
    // Emptied at once, so the next step's AttachCamRelay in the same frame adds a new relay rather
    // than finding this one.
    relay_ = nullptr;
}

void TutorialPanel::PlaceFocusHole() {
    eng::RectTransform* target = focusTarget_.get();
    if (!target || !FocusMat || !FocusMat->gameObject()->activeInHierarchy()) return;
    eng::RectTransform* focus = FocusMat->rectTransform();
    if (!focus) return;
    const eng::Rect fr = focus->rect();
    eng::Vec3 corners[4];
    target->GetWorldCorners(corners);
    // Starts inside out, from the opposite edges, so that the corners pull the bounds into the box
    // enclosing the target, even a rotated or scaled one.
    float x0 = fr.xMax(), y0 = fr.yMax(), x1 = fr.x, y1 = fr.y;
    for (const eng::Vec3& c : corners) {
        const eng::Vec3 p = focus->InverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    x0 = std::clamp(x0 - kHolePadding, fr.x, fr.xMax());
    y0 = std::clamp(y0 - kHolePadding, fr.y, fr.yMax());
    // Using x0 and y0 as lower limits keeps the width and height of the hole from going negative.
    x1 = std::clamp(x1 + kHolePadding, x0, fr.xMax());
    y1 = std::clamp(y1 + kHolePadding, y0, fr.yMax());
    // Top and bottom take the full width, left and right only the height between them, so the four
    // cover all but the hole without overlapping. In an image from 0, 0 to 1000, 600 with a hole
    // from 200, 100 to 300, 150, the top is 1000 by 450, the bottom 1000 by 100, the left 200 by
    // 50 and the right 700 by 50.
    PlaceRect(holeTop_.get(), fr, fr.x, y1, fr.xMax(), fr.yMax());
    PlaceRect(holeBottom_.get(), fr, fr.x, fr.y, fr.xMax(), y0);
    PlaceRect(holeLeft_.get(), fr, fr.x, y0, x0, y1);
    PlaceRect(holeRight_.get(), fr, x1, y0, fr.xMax(), y1);
    // Reaches 4 units past the hole on each side and is not clamped, so a hole 100 wide gets a
    // frame 108 wide.
    PlaceRect(holeFrame_.get(), fr, x0 - 4, y0 - 4, x1 + 4, y1 + 4);
}

// ------------------------------------------------------------------ hand

void TutorialPanel::FocusTo(eng::Vec3 pos) {
    eng::Transform* hand = FocusHand.get();
    if (!hand) return;
    if (handMove_) handMove_.Kill();
    handEnd_ = pos;
    handMove_ = eng::tween::Move(hand, pos, kHandMoveTime);
}

void TutorialPanel::MoveFocus(eng::Vec3 pos) {
    eng::Transform* hand = FocusHand.get();
    if (!hand) return;
    constexpr float kSame = 0.5f;  // interface units: well below a pixel on any screen
    // During a move the new point is compared with the move's destination. Comparing with the hand
    // itself would restart the move on each per-frame call, and the hand would trail behind.
    const eng::Vec3 heading = handMove_ ? handEnd_ : hand->position();
    // The aim stays fixed until a restart, so slow drift adds up: at 0.2 units a frame the third
    // frame reaches 0.6 and moves the hand.
    if ((heading - pos).Length() < kSame) return;
    FocusTo(pos);
}

// ------------------------------------------------------------------ banner and info box

void TutorialPanel::ShowInfoScrollBanner(const std::string& info, bool changeInfoPos) {
    eng::Transform* banner = ClickInfo.get();
    if (!banner) return;
    banner->gameObject()->SetActive(true);
    if (changeInfoPos) banner->SetLocalPosition({0, 0, 0});
    // Ends a slide left over from an earlier banner, which would otherwise compete with the new
    // one.
    eng::tween::Kill(banner);
    eng::tween::LocalMoveX(banner, kBannerX, kBannerMoveTime);
    if (eng::Text* text = TextAt(banner, "Text")) text->SetText(info);
}

void TutorialPanel::HideInfoScrollBanner() {
    SetActive(ClickInfo.get(), false);
}

bool TutorialPanel::ShowInfo(const std::string& info, std::function<void()> action) {
    eng::Transform* box = InfoRoot.get();
    if (!box) {
        eng::Log::Error("TutorialPanel: no info box to show \"", info, "\"");
        return false;
    }
    box->gameObject()->SetActive(true);
    if (eng::Text* text = TextAt(box, "Image/Info")) text->SetText(info);
    eng::Transform* back = box->Find("BackGround");
    auto* button = back ? back->gameObject()->GetComponent<eng::Button>() : nullptr;
    // The box is already open at this point; the false result makes ShowInfoTutorial fail, and
    // Abort then hides the box.
    if (!button) {
        eng::Log::Error("TutorialPanel: the info box has no button \"BackGround\"");
        return false;
    }
    if (action) button->onClick.AddListener(this, std::move(action));
    return true;
}

// Drops every listener of the background button, so the action of one text cannot fire for the
// next; a listener added elsewhere would go too.
void TutorialPanel::CloseInfo() {
    eng::Transform* box = InfoRoot.get();
    if (!box) return;
    box->gameObject()->SetActive(false);
    if (eng::Transform* back = box->Find("BackGround"))
        if (auto* button = back->gameObject()->GetComponent<eng::Button>())
            button->onClick.RemoveAllListeners();
}

// ------------------------------------------------------------------ drag hint

void TutorialPanel::StartHandMove(bool isUi, eng::Transform* start, eng::Transform* end) {
    SetActive(Mask.get(), true);
    SetActive(MoveRoot.get(), true);
    if (isUi) return;
    moveStart_ = start;
    moveEnd_ = end;
    LoopHandMove();
}

void TutorialPanel::LoopHandMove() {
    eng::Transform* hand = MoveHand.get();
    eng::Image* image = moveImage_.get();
    if (!hand || !image) return;
    eng::tween::Kill(hand);
    eng::tween::Kill(image);
    eng::Transform* start = moveStart_.get();
    eng::Transform* end = moveEnd_.get();
    // The loop stops here once either end is gone or MoveRoot is hidden, with the previous round's
    // tweens already killed.
    if (!start || !end || !Shown(MoveRoot.get())) return;
    hand->SetPosition(ToolManager::GetUIPos(start->position()));
    // Undoes the fade of the previous round.
    image->SetColor(eng::Color::White());
    hand->SetLocalScale(0.0f);
    eng::tween::Scale(hand, 1.0f, 0.6f).SetEase(eng::Ease::OutBack);
    eng::tween::Fade(image, 0, 2).SetDelay(0.6f).SetEase(eng::Ease::InCubic);
    // A round lasts 2.6 seconds: 0.6 to grow, then 2 to travel while the image fades. Both ends
    // are read anew each round, so a moved end counts from the next one.
    eng::tween::Move(hand, ToolManager::GetUIPos(end->position()), 2)
        .SetDelay(0.6f)
        .SetEase(eng::Ease::OutCubic)
        .OnComplete([this] { LoopHandMove(); });
}

void TutorialPanel::EndHandMove() {
    if (MoveHand) eng::tween::Kill(MoveHand.get());
    if (moveImage_) eng::tween::Kill(moveImage_.get());
    // With both ends empty, any further LoopHandMove call returns before it starts a round.
    moveStart_ = nullptr;
    moveEnd_ = nullptr;
    SetActive(MoveRoot.get(), false);
    SetActive(Mask.get(), false);
}
