/*
 * Fills a model from a list of built-in shape names and answers questions about a finished one:
 * parts and nodes by name, a node's place in the model, and the bounds in the rest pose. The last
 * walks the nodes and asks `NodeToModel` for each mesh that is not skinned.
 */
#include "platform/model/model.h"

#include "platform/model/mesh_shapes.h"

namespace platform {

void Model::Describe(Fields& fields) {
    fields.Shorthand<std::vector<std::string>>("shapes", [&](const std::vector<std::string>& names) {
        const TextMap<Mesh (*)()> makers{
            {"cube", MakeCube}, {"sphere", MakeSphere}, {"quad", MakeQuad}, {"cylinder", MakeCylinder}};
        for (const std::string& name : names) {
            fields.Check(makers.contains(name), "there is no such built-in shape");
            meshes.emplace_back(makers.at(name)()).SetName(name);
        }
    });
}

const Asset* Model::FindPart(std::string_view part, const std::type_info&) const {
    const auto found = std::ranges::find(meshes, part, &Mesh::Name);
    return found == meshes.end() ? nullptr : &*found;
}

int Model::FindNode(std::string_view name) const {
    const auto found = std::ranges::find(nodes, name, &ModelNode::name);
    return found == nodes.end() ? ModelNode::k_none : static_cast<int>(found - nodes.begin());
}

// Recurses up to the root and ends there, because a parent's index is less than its child's.
Matrix4 Model::NodeToModel(int index) const {
    if (index == ModelNode::k_none)
        return {};
    const ModelNode& node = nodes[index];
    return NodeToModel(node.parent) * Matrix4::FromPose(node.position, node.rotation, node.scale);
}

Bounds Model::RestBounds() const {
    // Starts empty rather than as a box at the origin, which would otherwise be counted into the
    // result.
    std::optional<Bounds> all;
    for (int node = 0; node < std::ssize(nodes); ++node) {
        for (const int mesh : nodes[node].meshes) {
            const Bounds bounds =
                meshes[mesh].bounds.Transformed(meshes[mesh].IsSkinned() ? Matrix4() : NodeToModel(node));
            all = all.value_or(bounds);
            all->Encapsulate(bounds);
        }
    }
    return all.value_or(Bounds());
}

} // namespace platform
