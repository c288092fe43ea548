#pragma once

#include <span>

#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/model/clip_data.h"

// Where glTF differs from the game. It is right-handed, so X changes sign; each flip is its own inverse.

namespace platform::gltf {

/// In the order of `ClipTrack::Kind`.
constexpr std::array<std::string_view, 3> k_trackPaths{"translation", "rotation", "scale"};

constexpr Vector3 FlipPoint(Vector3 point) {
    return point.WithX(-point.x);
}

constexpr Vector4 FlipRotation(Vector4 rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

constexpr Vector4 FlipKey(ClipTrack::Kind kind, Vector4 value) {
    if (kind == ClipTrack::Kind::Position)
        value.x = -value.x;
    return kind == ClipTrack::Kind::Rotation ? FlipRotation(value) : value;
}

constexpr Matrix4 FlipMatrix(const Matrix4& matrix) {
    Matrix4 mirror;
    mirror.columns[0].x = -1;
    return mirror * matrix * mirror;
}

constexpr void FlipTriangles(std::span<uint32_t> indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
}

/// Its colours are linear, the game's are sRGB.
Color ToLinear(Color color);
Color FromLinear(Color color);

} // namespace platform::gltf
