/*
 * Turns gesture events into camera motion. Swipes and drags share their handlers and end in Turn,
 * which rotates the rig at once, while pinches run a short zoom tween on the child camera. Between
 * pinch events `length` is the gate: -1 means the next one is swallowed, and the end of a pinch
 * sets it back.
 */
#include "gameplay/CameraRoot.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTween.h"
#include "gameplay/ChildLookup.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(CameraRoot);

CameraRoot* CameraRoot::Inst = nullptr;

void CameraRoot::Deserialize(eng::FieldReader& fields) {
    fields.Read("ZoomSpeed", ZoomSpeed);
    fields.Read("RotateSpeed", RotateSpeed);
}

void CameraRoot::Awake() {
    Inst = this;
    CameraTra = ChildLookup::Find(transform(), "Main Camera");
    Cam = ChildLookup::Get<eng::Camera>(transform(), "Main Camera");
    eng::Gestures& g = eng::Engine::Current().gestures();
    auto add = [this](eng::Signal<const eng::Gesture&>& s,
                      void (CameraRoot::*fn)(const eng::Gesture&)) {
        // The callback captures a raw `this`, so signal and id are kept together for OnDestroy to
        // remove; a listener left behind would call into a destroyed object.
        listeners_.emplace_back(&s, s.Add([this, fn](const eng::Gesture& e) { (this->*fn)(e); }));
    };
    add(g.OnSwipeStart, &CameraRoot::On_SwipeStart);
    add(g.OnDragStart, &CameraRoot::On_SwipeStart);
    add(g.OnSwipe, &CameraRoot::On_Swipe);
    add(g.OnDrag, &CameraRoot::On_Swipe);
    add(g.OnSwipeEnd, &CameraRoot::On_SwipeEnd);
    add(g.OnDragEnd, &CameraRoot::On_SwipeEnd);
    add(g.OnPinch, &CameraRoot::On_Pinch);
    add(g.OnPinchEnd, &CameraRoot::On_PinchEnd);
}

void CameraRoot::OnDestroy() {
    for (auto& [signal, id] : listeners_) signal->Remove(id);
    listeners_.clear();
    if (Inst == this) Inst = nullptr;
}

void CameraRoot::On_SwipeStart(const eng::Gesture& g) {
    SwipeStartPos = eng::Vec3(g.position);
    StartEulerAngle = transform()->localEulerAngles();
    IsRotate = true;
}

void CameraRoot::On_Swipe(const eng::Gesture& g) {
    Turn(g.swipeVector.x);
}

void CameraRoot::On_SwipeEnd(const eng::Gesture&) {
    IsRotate = false;
    SwipeStartPos = {0, 0, 0};
}

void CameraRoot::Turn(float dx) {
    int width = eng::Engine::Current().screenWidth();
    if (width <= 0) return;
    // Scaling by width makes the angle depend on the share of the screen crossed: with RotateSpeed
    // 5, a dx of 1440 on a 1440-pixel screen gives 1440 x 0.25 x 0.5 = 180 degrees, as 720 does on
    // a 720-pixel one.
    float turn = dx * RotateSpeed * 0.05f * (720.0f / float(width));
    delta_rotation_x = turn;
    transform()->Rotate({0, turn, 0}, eng::Space::Self);
    EvtDispatcher::Trigger(Events::OnCamDistanceChange);
}

void CameraRoot::On_Pinch(const eng::Gesture& g) {
    if (length == -1) {
        length = 0;
        return;
    }
    eng::Camera* cam = Cam.get();
    if (!cam) return;
    delta_z = g.pinchDelta * 0.1f;
    // A positive pinch delta narrows the view: 50 at a field of view of 60 aims for 55. The base
    // is the current value, so a zoom still under way is continued from where it stands.
    float target = std::clamp(cam->fieldOfView() - delta_z, kMinFieldOfView, kMaxFieldOfView);
    if (zoom_) zoom_.Kill();
    zoom_ = eng::tween::FieldOfView(cam, target, 0.2f).OnUpdate([] {
        if (UIRoot::Inst)
            if (MainPanel* p = UIRoot::Inst->Get<MainPanel>()) p->RefreshHightUI(0);
    });
}

void CameraRoot::On_PinchEnd(const eng::Gesture&) {
    length = -1;
}
