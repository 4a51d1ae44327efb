#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vec2 screenPoint, Vec3& worldPoint) {
    if (!rect) return false;
    const Vec3 normal = rect->rotation() * Vec3::Forward();
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vec3 origin{screenPoint.x, screenPoint.y, 0};
    const float t = Vec3::Dot(normal, rect->position() - origin) / normal.z;
    worldPoint = {origin.x, origin.y, t};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vec2 screenPoint, Vec2& localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    const Vec3 s = rect->lossyScale();
    if (std::fabs(s.x) < 1e-9f || std::fabs(s.y) < 1e-9f) return false;
    localPoint = rect->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    const Rect& r = rect->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vec2 RectTransformUtility::ScreenCenterOf(const RectTransform* rect) {
    return rect ? WorldToScreenPoint(rect->worldCenter()) : Vec2{};
}

}  // namespace eng
