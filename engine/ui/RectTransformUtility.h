// Conversions between screen points and UI rectangles.
//
// Screen canvases need no camera: their world space is screen space (RectTransform.h), and a
// screen point (x, y) is the line through world (x, y, z) for every z, seen straight along z. A
// point is "on" a rectangle where that line crosses the rectangle's plane, which matters only for
// rectangles turned out of the screen plane. For a 3D world position, convert it to a screen point
// through the scene's camera first (the renderer's Camera::WorldToScreenPoint), then use these.
// World-space canvases are not covered: their elements need the camera that looks at them.
#pragma once

#include "engine/core/Math.h"

namespace eng {

class RectTransform;

struct RectTransformUtility {
    // The point of the rectangle's plane under a screen point; false when the plane is seen
    // edge-on or the rectangle is scaled to nothing. Uses only the cached world matrix: cheap.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   Vec3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot, as rect() is);
    // false when the plane is seen edge-on or the rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                                   Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint);
    // The screen point of a world position of a screen-canvas element: its x and y.
    static Vec2 WorldToScreenPoint(Vec3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
    // The screen point at the centre of a screen-canvas element.
    static Vec2 ScreenCenterOf(const RectTransform* rect);
};

}  // namespace eng
