#pragma once

#include "platform/assets/asset.h"
#include "platform/base/node.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/model/clip_data.h"
#include "platform/model/mesh.h"

#include <string>
#include <vector>

namespace platform {

/// One transform of a model: a part, a bone or a marker.
struct ModelNode {
    static constexpr int k_none = -1;

    std::string name;
    /// Always less than the node's own index.
    int parent = k_none;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    /// Indices into `Model::meshes`, one for each material.
    std::vector<int> meshes;
    /// The index into `Model::skins` of the skin that bends those meshes.
    int skin = k_none;
    /// Whatever the author attached: a map, or null.
    Node extras;
};

/// The bones of a skinned mesh. A vertex is drawn at the weighted sum of (joint's local-to-world * inverse bind matrix
/// * position).
struct Skin {
    /// Indices into `Model::nodes`; the first is the root bone.
    std::vector<int> joints;
    std::vector<Matrix4> inverseBindMatrices;
};

/// The contents of a glTF file in models/, in the game's left-handed space.
class Model final : public Asset {
public:
    static constexpr std::string_view k_folder = "models";

    /// Depth first, in child order. Nodes without a parent hang from the object that shows the model.
    std::vector<ModelNode> nodes;
    std::vector<Mesh> meshes;
    std::vector<Skin> skins;
    std::vector<ClipData> clips;

    /// The index of the first node of that name, or `ModelNode::k_none`.
    int FindNode(std::string_view name) const;
    /// From a node's space to the model's, in the rest pose.
    Matrix4 NodeToModel(int node) const;
    /// Around all meshes in the rest pose.
    Bounds RestBounds() const;

    /// A model written in YAML is a list of the built-in `shapes`.
    void Describe(Fields& fields) override;
    /// A mesh, by its name.
    const Asset* FindPart(std::string_view part, const std::type_info& wanted) const override;
};

} // namespace platform
