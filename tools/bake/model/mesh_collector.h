#pragma once

#include "tools/bake/model/skeleton.h"
#include "tools/bake/shapes/surface.h"

#include <map>

namespace bake {

/// Gathers finished shapes into one mesh for each node and material.
class MeshCollector {
public:
    /// `bones` is null for a rigid mesh.
    void Add(int node, const std::string& material, std::span<const Face> faces, const BoneChain* bones);
    /// Hands the meshes to their nodes.
    void MoveInto(Model& model);

private:
    std::map<std::pair<int, std::string>, Mesh> m_meshes;
};

} // namespace bake
