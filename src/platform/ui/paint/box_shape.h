#pragma once

#include "platform/base/enum_names.h"
#include "platform/ui/paint/ui_mesh.h"

#include <array>

namespace platform {

enum class GradientDirection { Down, Right, Diagonal, Radial };
ENUM_NAMES(GradientDirection, Down, Right, Diagonal, Radial);

/// Two colours spread over a box; a radial one starts in the middle.
struct BoxGradient {
    Color from{1, 1, 1, 1};
    Color to{1, 1, 1, 1};
    GradientDirection direction = GradientDirection::Down;
};

/// A rectangle with round corners that may lean, and the ways to turn it into triangles with smooth edges.
struct BoxShape {
    Rect rect;
    /// Top left, top right, bottom right, bottom left. None exceeds half the shorter side in effect.
    std::array<float, 4> radii{};
    /// How far a point moves right for each unit above the middle.
    float skew = 0;
    /// The size of a screen pixel, over which edges fade.
    float pixel = 1;

    BoxShape Moved(Vector2 offset) const;

    void AddFill(UiMesh& mesh, const BoxGradient& paint) const;
    /// A band of that width along the inside of the edge.
    void AddRim(UiMesh& mesh, float width, const BoxGradient& paint) const;
    /// The whole shape, its edge spread over `blur`.
    void AddShadow(UiMesh& mesh, float blur, Color color) const;
    /// Light that fades from the edge outward, or inward for a negative width.
    void AddGlow(UiMesh& mesh, float width, Color color) const;
};

} // namespace platform
