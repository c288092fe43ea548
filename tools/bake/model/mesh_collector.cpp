/*
 * Cuts polygon faces into indexed triangles, gathers them by node and material, and finally moves
 * the meshes into the model, where nodes refer to them by index.
 */
#include "tools/bake/model/mesh_collector.h"

namespace bake {

void MeshCollector::Add(int node, const std::string& material, std::span<const Face> faces, const BoneChain* bones) {
    if (faces.empty())
        return;
    Mesh& mesh = m_meshes[{node, material}];
    // Starts empty on each call, so exactly equal corners are shared within one shape but not with
    // shapes added earlier.
    std::map<std::array<float, 10>, uint32_t> known;
    const auto indexOf = [&](const Corner& corner) {
        const auto& [p, n, c] = corner;
        const auto [entry, isNew] =
            known.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a}, mesh.positions.size());
        if (isNew) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(n);
            mesh.colors.push_back(c);
            if (bones)
                bones->Weigh(p, mesh);
        }
        return entry->second;
    };
    // Fans out from corner 0: corners 0 to 3 give triangles 0, 1, 2 and 0, 2, 3.
    for (const Face& face : faces)
        for (size_t i = 2; i < face.corners.size(); ++i)
            mesh.indices.insert(mesh.indices.end(),
                                {indexOf(face.corners[0]), indexOf(face.corners[i - 1]), indexOf(face.corners[i])});
}

void MeshCollector::MoveInto(Model& model) {
    for (auto& [key, mesh] : m_meshes) {
        mesh.material = key.second;
        mesh.RecalculateBounds();
        model.nodes[static_cast<size_t>(key.first)].meshes.push_back(static_cast<int>(model.meshes.size()));
        model.meshes.push_back(std::move(mesh));
    }
    m_meshes.clear();
}

} // namespace bake
