#pragma once

#include "platform/ui/paint/box_shape.h"
#include "platform/ui/placement.h"

#include <optional>

namespace platform {

class Fields;

/// A line along an edge: of a box on the inside, of letters on the outside.
struct Stroke {
    float width = 0;
    Color color = Color::Black();

    void Describe(Fields& fields);
    bool operator==(const Stroke&) const = default;
};

struct Shadow {
    Vector2 offset{0, -8};
    /// Only a box's shadow is soft.
    float blur = 24;
    Color color{0, 0, 0, 0.4f};

    void Describe(Fields& fields);
};

/// The look of a panel that needs no picture.
struct BoxStyle {
    CornerRadii radius;
    float skew = 0;
    /// Multiplied by the tint.
    std::array<Color, 2> gradient{};
    GradientDirection gradientDirection = GradientDirection::Down;
    /// When above 0, only a band of that width along the edge is filled.
    float ring = 0;
    /// The height of a darker edge below the box, which makes it look like a key.
    float lip = 0;
    Stroke border;
    std::optional<Shadow> shadow;

    void Describe(Fields& fields);

    BoxShape ShapeIn(Rect rect, float pixelScale) const { return {rect, radius.values, skew, 1 / pixelScale}; }
    /// Border and shadow take only the alpha of `tint`.
    void Build(UiMesh& mesh, Rect rect, float pixelScale, Color tint) const;
};

} // namespace platform
