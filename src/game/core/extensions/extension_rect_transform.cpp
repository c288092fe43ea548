/*
 * Converts the local rectangles of UI elements to world space and tests two of them for overlap
 * there.
 */
#include "game/core/extensions/extension_rect_transform.h"

#include "platform/ui/rect_transform.h"

namespace game::ExtensionRectTransform {
namespace {

// A negative size puts the far edge before the near one: x 10 with width -4 becomes x 6 with width
// 4.
Rect Unmirrored(Rect rect) {
    return {std::min(rect.x, rect.Max().x), std::min(rect.y, rect.Max().y), std::abs(rect.width),
            std::abs(rect.height)};
}

} // namespace

Rect GetWorldSapceRect(const RectTransform& rectangle) {
    const Rect local = rectangle.LocalRect();
    const Matrix4& toWorld = rectangle.Object().LocalToWorld();
    const Vector2 center = toWorld.TransformPoint({local.Center().x, local.Center().y}).XY();
    // Transformed as a vector, the size takes on scale but no translation, and a negative scale
    // keeps its sign.
    const Vector2 size = toWorld.TransformVector({local.width, local.height}).XY();
    return Rect::FromMinMax(center - size / 2, center + size / 2);
}

bool Overlaped(const RectTransform& a, const RectTransform& b, bool allowInverse) {
    const Rect first = GetWorldSapceRect(a);
    const Rect second = GetWorldSapceRect(b);
    return allowInverse ? Unmirrored(first).Overlaps(Unmirrored(second)) : first.Overlaps(second);
}

} // namespace game::ExtensionRectTransform
