// Camera: a view of the world, drawn into a rectangle of the screen.
//
// The camera looks along its object's forward axis (+z), with its up axis up. Screen points are
// pixels with the origin at the bottom-left corner of the screen, y up; a screen point's z is the
// distance in front of the camera along its forward axis (view depth).
//
// Data file fields ({"type": "Camera", ...}):
//   fieldOfView      vertical field of view in degrees (60)
//   near, far        clip plane distances (0.3, 1000)
//   orthographic     flag (false); orthographicSize: half the view height in world units (5)
//   clearFlags       "Skybox" (default), "SolidColor", "Depth" or "Nothing"
//   backgroundColor  colour ("#314D79")
//   cullingMask      the layers drawn: a number (bit per layer), "Everything", "Nothing" or a list
//                    of layer names and numbers (["Default", "UI"]); default everything
//   depth            drawing order among cameras, low first (0)
//   rect             viewport [x, y, width, height] as fractions of the screen ([0, 0, 1, 1])
//   targetTexture    a texture name: the camera draws into that texture instead of the screen
//                    (a RawImage with the same texture name shows it, such as a character
//                    preview); its viewport, aspect and screen points are then the texture's
//   targetSize       [width, height] of the target texture in pixels ([512, 512]; 16..2048)
// Camera::main() is the first enabled, active camera whose object is tagged "MainCamera".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
  public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    static Camera* main();
    // Every enabled, active camera, by depth (low first), then creation order.
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);  // kept within 0.01..179
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 0 ? s : orthographicSize_; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    // True when objects on `layer` are drawn by this camera.
    bool DrawsLayer(int layer) const;
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // The viewport as fractions of the screen, and in pixels.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    float aspect() const;
    // The texture this camera draws into ("" for the screen) and its size in pixels.
    const std::string& targetTexture() const { return targetTexture_; }
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }
    // "" draws to the screen again; sizes are kept within 16..2048.
    void SetTargetTexture(const std::string& name, int width = 512, int height = 512);

    // World to view space (the camera at the origin looking along +z) and back.
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    // The world-to-view matrix of a camera at this world position and rotation (what
    // worldToCameraMatrix gives while the camera is there).
    static Mat4 ViewMatrix(Vec3 position, Quat rotation);
    // View space to clip space (OpenGL conventions: x, y, z in -1..1 after the divide).
    Mat4 projectionMatrix() const;

    // A world point to a screen point (pixels; z = view depth, negative behind the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The same with the world-to-view matrix given (worldToCameraMatrix() read once for a batch
    // of points while the camera stays where it is).
    Vec3 WorldToScreenPoint(Vec3 world, const Mat4& worldToCamera) const;
    // A screen point (pixels; z = view depth) to the world point it shows.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through a screen point, into the scene.
    Ray ScreenPointToRay(Vec2 screen) const;

    void Deserialize(FieldReader& fields) override;

  protected:
    void OnAttached() override;
    void OnDetached() override;

  private:
    // A screen point to view space at view depth `z`.
    Vec3 ScreenToView(Vec3 screen) const;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color background_ = Color::RGB255(49, 77, 121);
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    std::string targetTexture_;
    int targetW_ = 512, targetH_ = 512;
    // The last world-to-camera matrix and the placement it was made for: markers and tips put
    // many points a frame through a camera that has not moved.
    mutable bool viewKnown_ = false;
    mutable Vec3 viewPosition_;
    mutable Quat viewRotation_;
    mutable Mat4 view_;
};

}  // namespace eng
