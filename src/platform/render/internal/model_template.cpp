#include "platform/render/internal/model_template.h"

#include <fmt/core.h>

#include "platform/assets/node_edit.h"
#include "platform/model/model.h"

namespace platform {
namespace {

/// The bake writes a model's simpler form, where it has one, under this name.
std::string SimplerName(std::string_view model) {
    return fmt::format("{}_simple", model);
}

class ModelExpander {
public:
    /// `simpler` is the name of the model's simpler form, or empty where it has none.
    ModelExpander(const Model& model, std::string simpler, const Node& source)
        : m_model(model), m_simpler(std::move(simpler)), m_source(source) {}

    Node ChildrenOf(int parent) const {
        Node children = Node::MakeMap();
        for (int index = parent + 1; index < std::ssize(m_model.nodes); ++index) {
            const ModelNode& node = m_model.nodes[index];
            if (node.parent != parent)
                continue;
            const bool isTaken = children.Find(node.name) != nullptr;
            children.Set(isTaken ? fmt::format("{}#{}", node.name, index) : node.name, ObjectOf(index));
        }
        return children;
    }

    /// Points every error in what the model gave at the line that named the model.
    void MarkSource(Node& node) const {
        node.CopySource(m_source);
        if (node.IsMap())
            for (Node::Member& member : node.Members())
                MarkSource(member.value);
    }

private:
    Node ObjectOf(int index) const {
        const ModelNode& node = m_model.nodes[index];
        const auto [x, y, z, w] = node.rotation;
        Node object = Node::MakeMap({{"position", WriteValue(node.position)},
                                     {"rotation", Node::MakeArray({x, y, z, w})},
                                     {"scale", WriteValue(node.scale)}});
        Node children = ChildrenOf(index);
        Node extras = node.extras;
        const std::optional<Node> material = extras.Take("material");

        // An object has one mesh. Those of further materials hang below it.
        for (const int mesh : node.meshes) {
            Node& holder = mesh == node.meshes.front()
                               ? object
                               : children.Set(fmt::format("{}.{}", node.name, mesh), Node::MakeMap());
            Node& renderer = AddRenderer(holder, node, m_model.meshes[mesh]);
            if (material)
                renderer.Set("material", *material);
        }
        object.Set("children", std::move(children));
        if (extras.IsMap())
            MergeNodes(object, extras);
        return object;
    }

    Node& AddRenderer(Node& object, const ModelNode& node, const Mesh& mesh) const {
        Node fields = Node::MakeMap({{"mesh", m_model.Name() + "#" + mesh.Name()}});
        // Named without loading it: only a quality that draws simpler models loads them. A mesh that the simpler form
        // leaves out is then drawn as it is.
        if (!m_simpler.empty())
            fields.Set("simplerMesh", m_simpler + "#" + mesh.Name());
        if (node.skin == ModelNode::k_none)
            return object.Set("MeshRenderer", std::move(fields));

        fields.Set("model", m_model.Name());
        fields.Set("skin", node.skin);
        Node& bones = fields.Set("bones", Node::MakeArray());
        for (const int joint : m_model.skins[node.skin].joints)
            bones.Push(m_model.nodes[joint].name);
        return object.Set("SkinnedMeshRenderer", std::move(fields));
    }

    const Model& m_model;
    std::string m_simpler;
    const Node& m_source;
};

} // namespace

Node ExpandModel(const Node& name, Assets& assets) {
    const auto* model = ReadValue<const Model*>(name, ReadContext(assets));
    std::string simpler = SimplerName(model->Name());
    const ModelExpander expander(*model, assets.Defines<Model>(simpler) ? std::move(simpler) : "", name);
    Node object = Node::MakeMap({{"children", expander.ChildrenOf(ModelNode::k_none)}});
    expander.MarkSource(object);
    return object;
}

} // namespace platform
