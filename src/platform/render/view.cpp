/*
 * Extracts the six clip planes from a view-projection matrix and rejects a box only when it lies
 * wholly behind one of them.
 */
#include "platform/render/view.h"

namespace platform {

Frustum::Frustum(const Matrix4& viewProjection) {
    const auto [x, y, z, w] = viewProjection.Transposed().columns;
    m_planes = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(m_planes, [&](const Vector4& plane) {
        // The extents projected onto the normal are the box's reach towards the plane's inner
        // side.
        return Dot(plane.XYZ(), bounds.center) + plane.w + Dot(Abs(plane.XYZ()), bounds.extents) >= 0;
    });
}

} // namespace platform
