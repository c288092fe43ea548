/*
 * Builds the built-in shapes from grids. `AddPatch` samples a function of (u, v) at each grid
 * point, joins the points into triangles and renews the bounds. A mesh can take several patches,
 * as each appends its vertices and counts its indices from there.
 */
#include "platform/model/mesh_shapes.h"

#include "platform/math/quaternion.h"

namespace platform {
namespace {

constexpr uint32_t k_sides = 24;
constexpr float k_radius = 0.5f;

struct Vertex {
    Vector3 position;
    Vector3 normal;
};

/// Adds a grid whose front is the side from which u runs to the right and v downwards.
template <typename VertexAt>
void AddPatch(Mesh& mesh, uint32_t columns, uint32_t rows, VertexAt vertexAt) {
    for (uint32_t row = 0; row <= rows; ++row) {
        for (uint32_t column = 0; column <= columns; ++column) {
            const Vector2 uv{static_cast<float>(column) / static_cast<float>(columns),
                             static_cast<float>(row) / static_cast<float>(rows)};
            const auto here = static_cast<uint32_t>(mesh.positions.size());
            // Can wrap around in the first row, where it is not used. In a 1 by 1 patch on an
            // empty mesh, the last vertex has `here` = 3 and `above` = 1, giving the corners 0, 1,
            // 3 and 0, 3, 2.
            const uint32_t above = here - columns - 1;
            const Vertex vertex = vertexAt(uv);
            mesh.positions.push_back(vertex.position);
            mesh.normals.push_back(vertex.normal);
            mesh.uvs.push_back(uv);
            if (row > 0 && column > 0)
                mesh.indices.insert(mesh.indices.end(), {above - 1, above, here, above - 1, here, here - 1});
        }
    }
    mesh.RecalculateBounds();
}

void AddSquare(Mesh& mesh, Quaternion turn, float distance) {
    AddPatch(mesh, 1, 1, [&](Vector2 uv) {
        return Vertex{turn * Vector3{uv.x - k_radius, k_radius - uv.y, -distance}, turn * Vector3::Back()};
    });
}

// Starts at +Z for u = 0 and passes -X at 0.25. The ends u = 0 and u = 1 meet, but a patch keeps
// separate vertices there for their texture coordinates.
Vector3 Around(float u) {
    return {-std::sin(2 * k_pi * u), 0, std::cos(2 * k_pi * u)};
}

} // namespace

Mesh MakeQuad() {
    Mesh mesh;
    AddSquare(mesh, {}, 0);
    return mesh;
}

Mesh MakeCube() {
    Mesh mesh;
    for (const Vector3 angles : {Vector3{}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}})
        AddSquare(mesh, Quaternion::Euler(angles), k_radius);
    return mesh;
}

Mesh MakeSphere() {
    Mesh mesh;
    AddPatch(mesh, k_sides, k_sides / 2, [](Vector2 uv) {
        const Vector3 normal = (Around(uv.x) * std::sin(k_pi * uv.y)).WithY(std::cos(k_pi * uv.y));
        return Vertex{normal * k_radius, normal};
    });
    return mesh;
}

Mesh MakeCylinder() {
    Mesh mesh;
    AddPatch(mesh, k_sides, 1,
             [](Vector2 uv) { return Vertex{(Around(uv.x) * k_radius).WithY(k_radius - uv.y), Around(uv.x)}; });
    // The caps have vertices of their own, so the rim stays a hard edge. This one runs from centre
    // to rim and the next from rim to centre, which turns both fronts outwards.
    AddPatch(mesh, k_sides, 1,
             [](Vector2 uv) { return Vertex{(Around(uv.x) * uv.y).WithY(1) * k_radius, Vector3::Up()}; });
    AddPatch(mesh, k_sides, 1,
             [](Vector2 uv) { return Vertex{(Around(uv.x) * (1 - uv.y)).WithY(-1) * k_radius, Vector3::Down()}; });
    return mesh;
}

} // namespace platform
