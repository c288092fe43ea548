#pragma once

#include "tools/bake/source/value.h"

namespace bake {

/// A patch of the XZ plane: a `circle`, a `rect`, a `path` with a `width`, or a `polygon`. With none of these it is
/// everywhere.
class Region {
public:
    /// The keys that describe a region, after the given ones.
    static Value::Keys KeysWith(Value::Keys others);

    explicit Region(const Value& source);

    bool IsEverywhere() const { return m_points.empty(); }
    /// Metres from the rim; negative inside.
    float Distance(Vector3 point) const;
    /// A point in the rectangle around the region.
    Vector3 RandomPointNear(Dice dice) const;

private:
    float DistanceToLine(Vector2 point, size_t segments) const;
    bool Encloses(Vector2 point) const;

    /// A point, an open line or a closed one, thickened by `m_radius`.
    std::vector<Vector2> m_points;
    bool m_closed = false;
    float m_radius = 0;
    /// How far the rim strays, and the length of its waves.
    Vector2 m_wobble;
};

} // namespace bake
