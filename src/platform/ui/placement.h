#pragma once

#include "platform/assets/fields.h"
#include "platform/base/enum_names.h"
#include "platform/math/geometry.h"

namespace platform {

enum class Alignment { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
ENUM_NAMES(Alignment, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight);

/// From (0, 0) for the bottom left to (1, 1) for the top right.
constexpr Vector2 ToShares(Alignment alignment) {
    const int column = int(alignment) % 3;
    const int row = int(alignment) / 3;
    return Vector2{float(column), float(row)} / 2;
}

/// Distances inward from the four sides. In YAML one number, [horizontal, vertical] or [left, top, right, bottom].
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// Both sides of each axis together.
    Vector2 Total() const { return {left + right, top + bottom}; }
    bool operator==(const Insets&) const = default;
};

/// In YAML one number, or [top left, top right, bottom right, bottom left].
struct CornerRadii {
    std::array<float, 4> values{};
};

/// In YAML an alignment, a stretch (Fill, FillX, FillY, FillTop, FillBottom, FillLeft, FillRight), [x, y] or
/// [min x, min y, max x, max y].
struct Anchors {
    Vector2 min;
    Vector2 max{1, 1};

    bool Stretches(int axis) const { return min[axis] != max[axis]; }
};

template <>
struct Codec<Insets> {
    static void Read(Insets& value, const Node& node, const ReadContext& context);
};

template <>
struct Codec<CornerRadii> {
    static void Read(CornerRadii& value, const Node& node, const ReadContext& context);
};

template <>
struct Codec<Anchors> {
    static void Read(Anchors& value, const Node& node, const ReadContext& context);
};

} // namespace platform
