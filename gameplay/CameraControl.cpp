#include "gameplay/CameraControl.h"

#include <algorithm>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skybox.h"
#include "engine/scene/Layers.h"
#include "gameplay/GameContral.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(CameraControl);

CameraControl* CameraControl::Inst = nullptr;

void CameraControl::Deserialize(eng::FieldReader& fields) {
    eng::Gradient::Read(fields, "gradient", gradient);
}

void CameraControl::Awake() {
    Inst = this;
    Cam = GetComponent<eng::Camera>();
    Skybox = GetComponent<eng::Skybox>();
}

void CameraControl::OnDisable() {
    if (MainPanel* p = UIRoot::Opened<MainPanel>()) p->SettleMarkers();
}

void CameraControl::OnDestroy() {
    // A later instance may have taken over Inst in its Awake; only the current holder clears it.
    if (Inst == this) Inst = nullptr;
}

eng::Vec3 CameraControl::PositionFor(float Yvalue) {
    // An input of 0.5 gives (0, 11585, -19445.5); 1.7 is held at 1 and gives (0, 23157, -38869).
    float y = std::clamp(Yvalue, 0.0f, 1.0f);
    return {0, 13 + 23144 * y, -22 - 38847 * y};
}

void CameraControl::SetValue(float Yvalue) {
    // Without this, two tweens would write the same local position. The new one starts from
    // wherever the camera has got to.
    if (move_) move_.Kill();
    move_ = eng::tween::LocalMove(transform(), PositionFor(Yvalue), 1.5f)
                .SetEase(eng::Ease::OutQuart)
                .OnUpdate([this, Yvalue] { OnMoveUpdate(Yvalue); });
}

void CameraControl::OnMoveUpdate(float Yvalue) {
    // The move is bound to this camera's transform: it ends with it, so `this` is alive here.
    GameContral* gc = GameContral::Inst;
    PlayerData* data = DataContral::playerData.get();
    if (gc && gc->Player && data) {
        float h = gc->Player->Hight();
        if (h >= data->MaxPlayerHight) data->MaxPlayerHight = h;
        if (MainPanel* p = OpenMainPanel()) p->RefreshHightUI(h);
    }
    SetSkyboxColor(Yvalue);
}

MainPanel* CameraControl::OpenMainPanel() {
    // The panel found last time is still the open one while it is not being destroyed: a panel
    // leaves the open list only when it is closed, which destroys it, and a later one would come
    // after it in the list.
    MainPanel* p = panel_.get();
    if (p && !p->IsDestroyRequested()) return p;
    p = UIRoot::Opened<MainPanel>();
    if (panel_.get() != p) panel_ = p;
    return p;
}

void CameraControl::CompleteMove() {
    if (move_) move_.Complete();
}

void CameraControl::SetSkyboxColor(float value) {
    eng::Skybox* sky = Skybox.get();
    if (!sky || !sky->material()) return;
    if (sky->material() == tinted_ && value == tintValue_) return;  // it has that colour
    sky->material()->SetColor("_Tint", gradient.Evaluate(value));
    tinted_ = sky->material();
    tintValue_ = value;
}

void CameraControl::ShowOtherAI(bool isShow) {
    eng::Camera* cam = Cam.get();
    if (!cam) return;
    uint32_t bit = eng::Layers::Bit(GameLayers::Crowd);
    cam->SetCullingMask(isShow ? cam->cullingMask() | bit : cam->cullingMask() & ~bit);
}
