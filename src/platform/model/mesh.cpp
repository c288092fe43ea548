/*
 * Derives the bounds and normals of a mesh from its positions and triangles, replacing the old
 * ones. The normals need indices that are below the number of positions.
 */
#include "platform/model/mesh.h"

namespace platform {

void Mesh::RecalculateBounds() {
    Vector3 low = positions.empty() ? Vector3() : positions[0];
    Vector3 high = low;
    for (const Vector3 position : positions) {
        low = Min(low, position);
        high = Max(high, position);
    }
    bounds = Bounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), {});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 origin = positions[indices[i]];
        const Vector3 area = Cross(positions[indices[i + 1]] - origin, positions[indices[i + 2]] - origin);
        for (size_t corner = i; corner < i + 3; ++corner)
            normals[indices[corner]] += area;
    }
    // A vertex whose sum is zero, such as one in no triangle, points up instead of dividing by
    // zero.
    for (Vector3& normal : normals)
        normal = normal.Length() > 0 ? normal / normal.Length() : Vector3::Up();
}

} // namespace platform
