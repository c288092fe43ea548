/*
 * Builds the ring column by column, each a top and a foot vertex, and joins each column to the one
 * before it with two triangles.
 */
#include "game/world/zone/zone_wall_mesh.h"

namespace game {

platform::Mesh MakeZoneWallMesh(int sides) {
    platform::Mesh mesh;
    // The last column stands where the first does but has u = 1 instead of 0, so that u does not
    // run backwards across the closing side.
    for (int side = 0; side <= sides; ++side) {
        const float u = static_cast<float>(side) / static_cast<float>(sides);
        const float angle = 2 * std::numbers::pi_v<float> * u;
        const Vector3 outwards{std::sin(angle), 0, std::cos(angle)};
        for (const float v : {0.0f, 1.0f}) {
            mesh.positions.push_back(outwards.WithY(1 - v));
            mesh.normals.push_back(outwards);
            mesh.uvs.push_back({u, v});
        }
        if (side == 0)
            continue;
        const auto top = static_cast<uint32_t>(2 * side);
        const uint32_t previousTop = top - 2;
        mesh.indices.insert(mesh.indices.end(), {previousTop, top, top + 1, previousTop, top + 1, previousTop + 1});
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace game
