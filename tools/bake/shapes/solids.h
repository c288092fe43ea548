#pragma once

#include "tools/bake/shapes/surface.h"

namespace bake {

/// A kind of shape. An item is of this kind when it has the key `name`, which holds its size or outline.
struct ShapeKind {
    std::string_view name;
    Value::Keys options;
    Surface (*make)(const Value& size, const Value& item);
    /// How much the brightness of its faces varies, unless the item says otherwise.
    float vary = 0;
};

/// Null for an item that is no shape, such as a group.
const ShapeKind* FindShapeKind(const Value& item);

} // namespace bake
