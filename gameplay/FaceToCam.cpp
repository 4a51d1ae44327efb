#include "gameplay/FaceToCam.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"

ENG_REGISTER_COMPONENT(FaceToCam);

void FaceToCam::Awake() {
    Tra = transform();
    if (eng::Camera* main = eng::Camera::main()) cam = main->transform();
}

void FaceToCam::LateUpdate() {
    if (!cam)
        if (eng::Camera* main = eng::Camera::main()) cam = main->transform();
    if (!cam.get()) return;
    if (eng::Engine::Current().lazyVisuals()) {
        transform()->SetPending(this);
        return;
    }
    transform()->ClearPending(this);
    Turn();
}

void FaceToCam::Turn() {
    eng::Transform* c = cam.get();
    if (!c) return;
    // A canvas is read from its -z side: the label's forward axis points along the line from the
    // camera through the label, so its readable side faces the camera.
    eng::Vec3 p = transform()->position();
    eng::Vec3 from = c->position();
    if (turned_ && p == lastSelf_ && from == lastCam_) return;
    transform()->LookAt(p + (p - from));
    lastSelf_ = p;
    lastCam_ = from;
    turned_ = true;
}

void FaceToCam::OnDetached() {
    if (transform()->ClearPending(this)) Turn();
    eng::Behaviour::OnDetached();
}
