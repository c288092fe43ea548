#pragma once

#include "platform/math/geometry.h"
#include "platform/render/draw_list.h"

namespace platform {

/// How an object is drawn: what its parents passed down, changed by its own components.
struct PaintState {
    /// From the object's own space.
    Matrix4 toScreen;
    /// Multiplies every colour; above 1 it brightens.
    Color tint;
    bool grayscale = false;
    Shine shine{};

    /// Screen pixels for each unit of the object's own space.
    float PixelScale() const {
        return std::max(toScreen.columns[0].XYZ().Length(), toScreen.columns[1].XYZ().Length());
    }
};

/// The upright box around a rectangle after a transformation.
inline Rect Transformed(Rect rect, const Matrix4& matrix) {
    const Bounds box = Bounds::FromMinMax({rect.x, rect.y}, {rect.Max().x, rect.Max().y}).Transformed(matrix);
    return Rect::FromMinMax(box.Min().XY(), box.Max().XY());
}

} // namespace platform
