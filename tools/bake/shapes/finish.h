#pragma once

#include "tools/bake/shapes/solids.h"

namespace bake {

/// How shapes look. A group hands its style down to its members.
struct Style {
    /// A colour, or a list of them: a gradient from the shape's foot to its top.
    Value color;
    /// How much darker a shape is at its lowest point.
    Value shade;
    /// How much each face's brightness strays.
    Value vary;
    /// True, or the angle up to which edges are smooth.
    Value smooth;
    Value material;

    /// This style with what an item changes.
    Style With(const Value& item) const;
};

/// The keys that `Style` reads, after the given ones.
Value::Keys StyleKeysWith(Value::Keys others);
/// The keys that an item of this kind may have to describe its shape.
Value::Keys ShapeKeys(const ShapeKind& kind);

/// Makes an item's shape, deforms, cuts and colours it, and moves it to its place in the model.
Surface BuildShape(const ShapeKind& kind, const Value& item, const Style& style, const Matrix4& toModel);

} // namespace bake
