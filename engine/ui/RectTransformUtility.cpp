#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// The local point (u, v) of the rectangle's plane that lies on the screen point's line: the
// world matrix maps (u, v, 0) to (x, y, z) for some z, two linear equations in u and v. No
// solution (a zero determinant) means the plane is seen edge-on or scaled to nothing.
bool SolveLocal(const RectTransform* rect, Vec2 p, Vec2& local) {
    const Mat4& m = rect->localToWorldMatrix();
    const float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    const float det = a * d - b * c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float x = p.x - m.m[3][0], y = p.y - m.m[3][1];
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vec2 screenPoint, Vec3& worldPoint) {
    Vec2 local;
    if (!rect || !SolveLocal(rect, screenPoint, local)) return false;
    worldPoint = rect->localToWorldMatrix().MultiplyPoint3x4({local.x, local.y, 0});
    worldPoint.x = screenPoint.x;  // exact, whatever the rounding of the solve
    worldPoint.y = screenPoint.y;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vec2 screenPoint, Vec2& localPoint) {
    return rect && SolveLocal(rect, screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vec2 screenPoint) {
    Vec2 local;
    if (!rect || !SolveLocal(rect, screenPoint, local)) return false;
    const Rect& r = rect->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vec2 RectTransformUtility::ScreenCenterOf(const RectTransform* rect) {
    return rect ? WorldToScreenPoint(rect->worldCenter()) : Vec2{};
}

}  // namespace eng
