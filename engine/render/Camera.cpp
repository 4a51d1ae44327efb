/*
 * Chooses the cameras in use and converts points between world, view and screen space. Attached
 * cameras register with RenderRegistry, and main and allCameras filter that list. A world point is
 * moved into view space, divided by the view's half extents so that the edges lie at -1 and 1, and
 * scaled into pixelRect; ScreenToView takes the same steps backwards, so the two must change
 * together. In both directions the z of a screen point is the depth in view space.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Layers.h"

namespace eng {

ENG_REGISTER_COMPONENT(Camera);

namespace {
// Leaves out cameras that are inactive, already asked to be destroyed, or on an object still being
// built.
bool Usable(const Camera* c) {
    return c->isActiveAndEnabled() && !c->IsDestroyRequested() && !c->gameObject()->IsBuilding();
}
}  // namespace

void Camera::OnAttached() {
    Behaviour::OnAttached();
    RenderRegistry::Add(this);
}

void Camera::OnDetached() {
    RenderRegistry::Remove(this);
    Behaviour::OnDetached();
}

Camera* Camera::main() {
    // The first usable match in registry order wins; depth plays no part.
    for (Camera* c : RenderRegistry::cameras())
        if (Usable(c) && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry::cameras())
        if (Usable(c)) out.push_back(c);
    // Lower depth comes first, and the stable sort keeps cameras of equal depth in registry order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

void Camera::SetFieldOfView(float degrees) {
    // Stays clear of 0 and 180 degrees, where the tangent of the half angle is zero or grows
    // without bound and the projection breaks down.
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Both planes change together or not at all; an invalid pair is ignored without a message.
    if (nearPlane > 0 && farPlane > nearPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
}

bool Camera::DrawsLayer(int layer) const {
    return (cullingMask_ & Layers::Bit(layer)) != 0;
}

// The rect's fractions scale the target texture's size, or the screen's when no texture is named.
// On an 800 by 600 screen, {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    float w = float(targetW_), h = float(targetH_);
    if (targetTexture_.empty()) {
        Engine& e = Engine::Current();
        w = float(e.screenWidth());
        h = float(e.screenHeight());
    }
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

void Camera::SetTargetTexture(const std::string& name, int width, int height) {
    targetTexture_ = name;
    targetW_ = std::clamp(width, 16, 2048);
    targetH_ = std::clamp(height, 16, 2048);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rect without height gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps the object's own scale out of view space, so depths stay in world units.
    return Mat4::TRS(t->position(), t->rotation(), Vec3::One());
}

Mat4 Camera::ViewMatrix(Vec3 position, Quat rotation) {
    return Mat4::TRS(position, rotation, Vec3::One()).Inverse();
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vec3 p = t->position();
    const Quat q = t->rotation();
    // The inverse is computed again only when position or rotation differs from the cached pair.
    // viewKnown_ forces the first computation, when the cached pair means nothing yet. This const
    // method writes members, so concurrent calls on one camera need a lock.
    if (!viewKnown_ || !(p == viewPosition_) || !(q == viewRotation_)) {
        view_ = ViewMatrix(p, q);
        viewPosition_ = p;
        viewRotation_ = q;
        viewKnown_ = true;
    }
    return view_;
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic_) {
        // orthographicSize_ is half the view's height: size 5 with aspect 1.6 shows 16 by 10
        // units.
        float h = orthographicSize_, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Mat4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, worldToCameraMatrix());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, const Mat4& worldToCamera) const {
    Vec3 v = worldToCamera.MultiplyPoint3x4(world);
    Rect px = pixelRect();
    float nx, ny;
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        nx = v.x / w;
        ny = v.y / h;
    } else {
        // Projection onto the plane at depth 1, scaled so that the view's edges are at +-1.
        float t = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
        // Moves a depth near zero to 1e-7 with its sign kept, so the divisions below stay finite.
        // The returned z is still the true v.z, and a negative one marks a point behind the
        // camera, whose x and y come out mirrored.
        float z = std::fabs(v.z) < 1e-7f ? (v.z < 0 ? -1e-7f : 1e-7f) : v.z;
        nx = v.x / (z * t * aspect());
        ny = v.y / (z * t);
    }
    // With a rect 800 pixels wide starting at 0, nx = 0.5 lands at 1.5 * 0.5 * 800 = 600.
    return {px.x + (nx + 1) * 0.5f * px.width, px.y + (ny + 1) * 0.5f * px.height, v.z};
}

Vec3 Camera::ScreenToView(Vec3 s) const {
    Rect px = pixelRect();
    // The reverse of the mapping above: 600 of 800 pixels gives 0.5. An empty rect yields the
    // centre instead of dividing by zero.
    float nx = px.width > 0 ? (s.x - px.x) / px.width * 2 - 1 : 0;
    float ny = px.height > 0 ? (s.y - px.y) / px.height * 2 - 1 : 0;
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        return {nx * w, ny * h, s.z};
    }
    float t = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    // In perspective x and y grow with depth, so at s.z = 0 every pixel maps to the camera's own
    // position.
    return {nx * s.z * t * aspect(), ny * s.z * t, s.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ScreenToView(screen));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Mat4 toWorld = cameraToWorldMatrix();
    // The ray starts on the near plane, not at the camera.
    Vec3 nearPoint = toWorld.MultiplyPoint3x4(ScreenToView({screen.x, screen.y, near_}));
    // Orthographic rays all run parallel to forward. In perspective the view-space point at depth
    // 1 is itself the direction from the camera, and MultiplyVector turns it without adding the
    // position.
    Vec3 dir = orthographic_ ? transform()->forward()
                             : toWorld.MultiplyVector(ScreenToView({screen.x, screen.y, 1}));
    return {nearPoint, dir.Normalized()};
}

void Camera::Deserialize(FieldReader& r) {
    float f = fieldOfView_;
    if (r.Read("fieldOfView", f)) SetFieldOfView(f);
    // Seeded with the current planes, so a file that gives only "far" is checked against the
    // present near plane.
    float n = near_, fa = far_;
    r.Read("near", n);
    r.Read("far", fa);
    if (n > 0 && fa > n) {
        SetClipPlanes(n, fa);
    } else {
        r.Error("near", "expected 0 < near < far");
    }
    r.Read("orthographic", orthographic_);
    float size = orthographicSize_;
    if (r.Read("orthographicSize", size)) {
        if (size > 0) {
            orthographicSize_ = size;
        } else {
            r.Error("orthographicSize", "expected a number greater than 0");
        }
    }
    r.ReadEnum("clearFlags", clearFlags_,
               {{"Skybox", int(ClearFlags::Skybox)},
                {"SolidColor", int(ClearFlags::SolidColor)},
                {"Depth", int(ClearFlags::Depth)},
                {"Nothing", int(ClearFlags::Nothing)}});
    r.Read("backgroundColor", background_);
    r.Read("depth", depth_);
    std::string target = targetTexture_;
    r.Read("targetTexture", target);
    std::vector<int> targetSize = {targetW_, targetH_};
    if (r.Read("targetSize", targetSize)) {
        // Sizes out of range are reported here, whereas SetTargetTexture would clamp them
        // silently.
        const bool ok = targetSize.size() == 2 && targetSize[0] >= 16 && targetSize[1] >= 16 &&
                        targetSize[0] <= 2048 && targetSize[1] <= 2048;
        if (!ok) {
            r.Error("targetSize", "expected [width, height], 16 to 2048 pixels each");
            // Read may have replaced the vector, even with the wrong number of entries, so the
            // current size is put back before it is indexed below.
            targetSize = {targetW_, targetH_};
        }
    }
    SetTargetTexture(target, targetSize[0], targetSize[1]);
    std::vector<float> rect;
    if (r.Read("rect", rect)) {
        // Only width and height are checked; x and y may lie outside 0 to 1.
        if (rect.size() == 4 && rect[2] >= 0 && rect[3] >= 0) {
            rect_ = {rect[0], rect[1], rect[2], rect[3]};
        } else {
            r.Error("rect", "expected [x, y, width, height] as fractions of the screen");
        }
    }
    if (r.Has("cullingMask")) {
        const Json& m = r.fields()["cullingMask"];
        if (m.is_number_integer()) {
            // Going through 64 bits lets -1 wrap to 0xFFFFFFFF, a mask with all 32 bits set.
            cullingMask_ = uint32_t(m.get<int64_t>());
        } else if (m.is_string() &&
                   (m.get<std::string>() == "Everything" || m.get<std::string>() == "Nothing")) {
            cullingMask_ = m.get<std::string>() == "Everything" ? Layers::Everything : 0;
        } else if (m.is_array()) {
            uint32_t mask = 0;
            for (const Json& e : m) {
                // Stays -1 for an entry that is neither a number nor a string, which is then
                // reported as unknown.
                int layer = -1;
                // Clamped before narrowing, so that 4294967296 becomes 32 instead of wrapping to
                // layer 0.
                if (e.is_number_integer())
                    layer = int(std::clamp<int64_t>(e.get<int64_t>(), -1, 32));
                if (e.is_string()) layer = Layers::NameToLayer(e.get<std::string>());
                if (layer < 0 || layer >= Layers::Count) {
                    r.Error("cullingMask", "unknown layer " + e.dump());
                    // A bad entry is skipped and the others still count; a list with no valid
                    // entry leaves the mask 0, which draws no layer.
                    continue;
                }
                mask |= Layers::Bit(layer);
            }
            cullingMask_ = mask;
        } else {
            r.Error("cullingMask",
                    "expected a mask number, \"Everything\", \"Nothing\" or a list of layers");
        }
    }
}

}  // namespace eng
