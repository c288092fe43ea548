#pragma once

#include "platform/assets/asset.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Triangles in main memory, for drawing, collision and navigation alike. A mesh is a part of a model ("crate#lid"), a
/// built-in shape ("builtin#cube", see mesh_shapes.h) or made at run time.
///
/// `Cross(b - a, c - a)` points out of the front of a triangle (a, b, c): seen from the front, its corners run
/// clockwise. Each vertex array is as long as `positions`; all but `normals` may instead be empty.
class Mesh final : public Asset {
public:
    static constexpr std::string_view k_folder = "models";
    static constexpr size_t k_jointsPerVertex = 4;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    /// In sRGB, like every other `Color`. Without them the mesh is white.
    std::vector<Color> colors;
    /// (0, 0) is the top left corner of a picture.
    std::vector<Vector2> uvs;
    /// Indices into `Skin::joints`, the heaviest first.
    std::vector<std::array<uint8_t, k_jointsPerVertex>> joints;
    std::vector<std::array<float, k_jointsPerVertex>> weights;
    std::vector<uint32_t> indices;
    /// Of a skinned mesh: in its rest pose.
    Bounds bounds;
    /// The name of a material asset; empty for the default one.
    std::string material;

    size_t TriangleCount() const { return indices.size() / 3; }
    bool IsSkinned() const { return !joints.empty(); }

    void RecalculateBounds();
    /// Smooth across shared vertices, weighted by area.
    void RecalculateNormals();
};

} // namespace platform
