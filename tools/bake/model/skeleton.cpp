/*
 * Turns a skeleton definition into nodes and a skin, and shares skinned vertices out among bones.
 * AddSkeleton numbers nodes and joints alike, and BoneChain relies on this when it stores node
 * indices as joints. Weigh appends one entry per call, so it must be called once for each new
 * vertex.
 */
#include "tools/bake/model/skeleton.h"

#include "platform/math/scalar.h"

#include <algorithm>
#include <cctype>

namespace bake {
namespace {

void AddBone(Model& model, const std::string& name, int parent, Vector3 position, Vector3 angles) {
    ModelNode bone;
    bone.name = name;
    bone.parent = parent;
    // Definitions give positions in the model's space but angles relative to the parent, so only
    // the position is converted.
    bone.position =
        parent == ModelNode::k_none ? position : model.NodeToModel(parent).Inverse().TransformPoint(position);
    bone.rotation = Quaternion::Euler(angles);
    model.nodes.push_back(std::move(bone));
}

} // namespace

std::string OtherSide(std::string name) {
    // A side needs a second capital: `LHand` swaps, `Leg` does not.
    if (name.size() > 1 && (name[0] == 'L' || name[0] == 'R') && std::isupper(static_cast<unsigned char>(name[1])))
        name[0] = name[0] == 'L' ? 'R' : 'L';
    return name;
}

int RequireNode(const Model& model, std::string_view name, const Value& source) {
    const int node = model.FindNode(name);
    if (node == ModelNode::k_none)
        source.Fail(fmt::format("there is no bone or node '{}'", name));
    return node;
}

void AddSkeleton(Model& model, const Value& skeleton) {
    skeleton.AllowOnly({"bones", "limbs"});
    for (const auto& [name, bone] : skeleton.Required("bones").Entries()) {
        bone.AllowOnly({"in", "at", "rot"});
        // Finds only bones already added, so a parent must be listed before its children.
        const auto parent = [&](bool twin) {
            return bone["in"] ? RequireNode(model, twin ? OtherSide(bone["in"].Text()) : bone["in"].Text(), bone)
                              : ModelNode::k_none;
        };
        const Vector3 at = bone["at"].Triple();
        const Vector3 rot = bone["rot"].Triple();
        AddBone(model, name, parent(false), at, rot);
        // Mirroring across X negates x and the turns about Y and Z.
        if (OtherSide(name) != name)
            AddBone(model, OtherSide(name), parent(true), {-at.x, at.y, at.z}, {rot.x, -rot.y, -rot.z});
    }

    Skin& skin = model.skins.emplace_back();
    for (int bone = 0; bone < std::ssize(model.nodes); ++bone) {
        skin.joints.push_back(bone);
        skin.inverseBindMatrices.push_back(model.NodeToModel(bone).Inverse());
    }
}

BoneChain::BoneChain(const Model& model, std::span<const int> bones, float blend) : m_links(), m_blend(blend) {
    for (const int bone : bones)
        m_links.push_back({static_cast<uint8_t>(bone), model.NodeToModel(bone).Translation()});
}

void BoneChain::Weigh(Vector3 position, Mesh& mesh) const {
    std::vector<std::pair<float, uint8_t>> shares;
    float left = 1;
    for (size_t i = 0; i < m_links.size(); ++i) {
        float passedOn = 0;
        // Each link passes part of what is left to the next. At the joint this is half; at
        // `m_blend` beyond it, everything.
        if (i + 1 < m_links.size()) {
            const Vector3 joint = m_links[i + 1].position;
            passedOn = SmoothStep(
                0, 1,
                InverseLerp(-m_blend, m_blend, Dot(position - joint, (joint - m_links[i].position).Normalized())));
        }
        shares.emplace_back(left * (1 - passedOn), m_links[i].joint);
        left *= passedOn;
    }
    std::ranges::sort(shares, std::greater());
    // Sorted first, so the strongest shares survive; short chains are padded with zeros.
    shares.resize(Mesh::k_jointsPerVertex);

    // Dropped shares are made up for, so the weights add up to 1 again.
    const float total = shares[0].first + shares[1].first + shares[2].first + shares[3].first;
    auto& joints = mesh.joints.emplace_back();
    auto& weights = mesh.weights.emplace_back();
    for (size_t i = 0; i < shares.size(); ++i) {
        weights[i] = shares[i].first / total;
        joints[i] = weights[i] > 0 ? shares[i].second : uint8_t{0};
    }
}

} // namespace bake
