/*
 * Rectangles and boxes along the axes, and rays, as small values that also work in constant
 * expressions. A rectangle is kept as a corner and a size, a box as its centre and half its size;
 * `FromMinMax`, `Min` and `Max` convert between these and corners. A box handles a point as a box
 * without size, so the tests and the growing are written once.
 */
#pragma once

#include "platform/math/matrix.h"

namespace platform {

/// `x` and `y` are the bottom left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    // The left and bottom edges are inside, the right and top ones outside, so neighbours do not
    // both claim a point on their shared edge: from 0 with width 10, 0 is in and 10 is out.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // Rectangles that merely touch do not overlap.
    constexpr bool Overlaps(const Rect& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }

    /// Has no width or no height when the two lie apart.
    constexpr Rect Intersection(const Rect& r) const {
        const Vector2 min{std::max(x, r.x), std::max(y, r.y)};
        const Vector2 max{std::min(Max().x, r.Max().x), std::min(Max().y, r.Max().y)};
        // Spans of 0 to 2 and 5 to 6 would give a width of 2 - 5 = -3, which becomes 0.
        return {min.x, min.y, std::max(max.x - min.x, 0.0f), std::max(max.y - min.y, 0.0f)};
    }

    constexpr bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    /// Half the size.
    Vector3 extents;

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }
    constexpr bool Contains(Vector3 point) const { return Intersects({point, {}}); }
    // A point inside comes back as it is, apart from rounding in the corners.
    constexpr Vector3 ClosestPoint(Vector3 point) const { return platform::Min(platform::Max(point, Min()), Max()); }

    // Boxes that merely touch do intersect, unlike rectangles: centres 3 apart with extents 1 and
    // 2 leave a gap of 0.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 gap = Abs(other.center - center) - extents - other.extents;
        return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
    }

    constexpr void Encapsulate(Vector3 point) { Encapsulate(Bounds{point, {}}); }
    // What the box held stays inside, so start from a first point; a default box would keep its
    // own centre in the result.
    constexpr void Encapsulate(const Bounds& other) {
        *this = FromMinMax(platform::Min(Min(), other.Min()), platform::Max(Max(), other.Max()));
    }

    /// The box around this one after a transformation.
    constexpr Bounds Transformed(const Matrix4& m) const {
        // Absolute values add up the farthest reach of the three axes. With extents of 1, a turn
        // by 45 degrees about z gives 0.707 + 0.707 = 1.414 along x and y, so repeated turns can
        // keep enlarging the box.
        return {m.TransformPoint(center), Abs(m.columns[0].XYZ()) * extents.x + Abs(m.columns[1].XYZ()) * extents.y +
                                              Abs(m.columns[2].XYZ()) * extents.z};
    }

    constexpr bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin;
    /// Of unit length.
    Vector3 direction = Vector3::Forward();

    constexpr Vector3 At(float distance) const { return origin + direction * distance; }
};

} // namespace platform
