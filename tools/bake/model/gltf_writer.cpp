/*
 * Turns a model into the bytes of a binary glTF file. Writer goes through nodes, skins and clips
 * in turn, and appends their numbers to a single buffer through AddArray. On the way, the Flip
 * functions convert between the model's axes and those of glTF, which mirrors X. Nodes and skins
 * are written in the model's own order, so indices that refer to them can be copied as they are.
 * What glTF cannot express travels in the extras.
 */
#include "tools/bake/model/gltf_writer.h"

#include <sstream>

#include <tiny_gltf.h>

#include "platform/model/gltf/conventions.h"

namespace bake {
namespace {

using namespace platform;
using namespace platform::gltf;

// Copies a tree of data by calling itself for members and items; a kind that matches none of the
// cases becomes an empty value.
tinygltf::Value ToExtras(const Node& node) {
    if (node.IsMap()) {
        tinygltf::Value::Object members;
        for (const auto& [key, value] : node.Members())
            members[key] = ToExtras(value);
        return tinygltf::Value(std::move(members));
    }
    if (node.IsArray()) {
        tinygltf::Value::Array items;
        std::ranges::transform(node.Items(), std::back_inserter(items), ToExtras);
        return tinygltf::Value(std::move(items));
    }
    if (node.IsBool())
        return tinygltf::Value(node.AsBool());
    // Asked before IsNumber, so that whole numbers stay integers in the file.
    if (node.IsInteger())
        return tinygltf::Value(static_cast<int>(node.AsInteger()));
    if (node.IsNumber())
        return tinygltf::Value(node.AsNumber());
    return node.IsText() ? tinygltf::Value(node.AsText()) : tinygltf::Value();
}

/// What glTF has no words for: looping, events and parameter curves.
Node ClipExtras(const ClipData& clip) {
    Node extras = Node::MakeMap({{"length", clip.length}, {"loop", clip.loop}});
    Node events, curves;
    for (const ClipEvent& event : clip.events)
        events.Push(Node::MakeMap({{"time", event.time},
                                   {"name", event.name},
                                   {"int", event.intValue},
                                   {"float", event.floatValue},
                                   {"text", event.text}}));
    for (const ClipTrack& track : clip.tracks) {
        if (track.kind != ClipTrack::Kind::Parameter)
            continue;
        // Each parameter becomes a list of [time, value] pairs under its name, with the value
        // taken from X.
        Node& keys = curves.Set(track.target, Node::MakeArray());
        for (size_t i = 0; i < track.times.size(); ++i)
            keys.Push(Node::MakeArray({track.times[i], track.values[i].x}));
    }
    extras.Set("events", events);
    extras.Set("curves", curves);
    return extras;
}

// Returns a new list and leaves the model's untouched. The element type follows from what
// `convert` returns, so it may differ from the one put in.
template <typename T, typename Convert>
auto Converted(const std::vector<T>& items, Convert convert) {
    std::vector<std::invoke_result_t<Convert, T>> converted;
    std::ranges::transform(items, std::back_inserter(converted), convert);
    return converted;
}

// Gathers one file and is meant for one call of Write, since whatever is added stays in `m_file`.
class Writer {
public:
    explicit Writer(const Model& model) : m_model(model) {
        m_file.asset.generator = "stormvale-bake";
        // AddArray and AddNode address the first buffer and the first scene directly, so both must
        // exist from the start.
        m_file.buffers.emplace_back();
        m_file.scenes.emplace_back();
        m_file.defaultScene = 0;
    }

    std::string Write() {
        std::ranges::for_each(m_model.nodes, [this](const ModelNode& node) { AddNode(node); });
        std::ranges::for_each(m_model.skins, [this](const Skin& skin) { AddSkin(skin); });
        std::ranges::for_each(m_model.clips, [this](const ClipData& clip) { AddClip(clip); });
        // glTF does not allow an empty buffer, and a model of bare nodes fills none.
        if (m_file.bufferViews.empty())
            m_file.buffers.clear();
        std::ostringstream bytes;
        // The last two arguments turn indented text off and the binary form on.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&m_file, bytes, false, true))
            throw std::runtime_error("the model could not be written");
        return std::move(bytes).str();
    }

private:
    // Appends the raw bytes of a list and describes them with one view and one accessor. The
    // memory layout of `T` must therefore match `type` and `componentType` exactly.
    template <typename T>
    int AddArray(const std::vector<T>& items, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        std::vector<unsigned char>& buffer = m_file.buffers[0].data;
        tinygltf::BufferView& view = m_file.bufferViews.emplace_back();
        view.buffer = 0;
        // Taken before the bytes go in: three positions of 12 bytes in an empty buffer get offset
        // 0 and length 36, and the next list starts at 36.
        view.byteOffset = buffer.size();
        view.byteLength = items.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
        buffer.insert(buffer.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = m_file.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(m_file.bufferViews.size()) - 1;
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = items.size();
        // Views and accessors are added in pairs, so one index serves for both.
        return accessor.bufferView;
    }

    void AddNode(const ModelNode& node) {
        // The node's index is the count before it is added. Its parent is looked up among the
        // nodes already written, so parents must come before their children in the model.
        const int index = static_cast<int>(m_file.nodes.size());
        (node.parent == ModelNode::k_none ? m_file.scenes[0].nodes : m_file.nodes[node.parent].children)
            .push_back(index);
        const Vector3 position = FlipPoint(node.position);
        const Vector4 rotation = FlipRotation({node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w});
        tinygltf::Node& written = m_file.nodes.emplace_back();
        written.name = node.name;
        written.translation = {position.x, position.y, position.z};
        written.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
        written.scale = {node.scale.x, node.scale.y, node.scale.z};
        written.extras = ToExtras(node.extras);
        // A node without meshes keeps the library's defaults for mesh and skin, which mean that it
        // has none.
        if (node.meshes.empty())
            return;
        written.skin = node.skin;
        written.mesh = static_cast<int>(m_file.meshes.size());
        tinygltf::Mesh& mesh = m_file.meshes.emplace_back();
        mesh.name = node.name;
        // glTF allows a node one mesh, so the model's several meshes become primitives of a single
        // one.
        for (const int part : node.meshes)
            mesh.primitives.push_back(MakePrimitive(m_model.meshes[part]));
    }

    tinygltf::Primitive MakePrimitive(const Mesh& mesh) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = MaterialIndex(mesh.material);
        primitive.attributes["POSITION"] = AddArray(Converted(mesh.positions, FlipPoint), TINYGLTF_TYPE_VEC3);
        // glTF requires bounds for positions. Mirroring X swaps and negates its limits: a range
        // from -1 to 3 becomes -3 to 1. They go to the accessor added last, so no other list may
        // be added in between.
        const Vector3 low = mesh.bounds.Min(), high = mesh.bounds.Max();
        m_file.accessors.back().minValues = {-high.x, low.y, low.z};
        m_file.accessors.back().maxValues = {-low.x, high.y, high.z};
        primitive.attributes["NORMAL"] = AddArray(Converted(mesh.normals, FlipPoint), TINYGLTF_TYPE_VEC3);
        // glTF expects vertex colours to be linear.
        primitive.attributes["COLOR_0"] = AddArray(Converted(mesh.colors, ToLinear), TINYGLTF_TYPE_VEC4);
        if (mesh.IsSkinned()) {
            primitive.attributes["JOINTS_0"] =
                AddArray(mesh.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            primitive.attributes["WEIGHTS_0"] = AddArray(mesh.weights, TINYGLTF_TYPE_VEC4);
        }
        // Mirroring reverses the winding of triangles, which has to be turned back or they would
        // face the wrong way. This is done on a copy because the model is not to change.
        std::vector<uint32_t> indices = mesh.indices;
        FlipTriangles(indices);
        primitive.indices = AddArray(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        return primitive;
    }

    // Meshes that name the same material share one entry. If the search finds nothing, its result
    // equals the count, which is just the index that the new entry gets.
    int MaterialIndex(const std::string& name) {
        const auto index =
            std::ranges::find(m_file.materials, name, &tinygltf::Material::name) - m_file.materials.begin();
        if (index == std::ssize(m_file.materials)) {
            m_file.materials.emplace_back().name = name;
            // Without this, glTF would take the material for fully metallic, as its default factor
            // is 1.
            m_file.materials.back().pbrMetallicRoughness.metallicFactor = 0;
        }
        return static_cast<int>(index);
    }

    void AddSkin(const Skin& skin) {
        tinygltf::Skin& written = m_file.skins.emplace_back();
        // Joints are node indices, which AddNode has preserved.
        written.joints = skin.joints;
        written.inverseBindMatrices = AddArray(Converted(skin.inverseBindMatrices, FlipMatrix), TINYGLTF_TYPE_MAT4);
    }

    void AddClip(const ClipData& clip) {
        tinygltf::Animation& animation = m_file.animations.emplace_back();
        animation.name = clip.name;
        animation.extras = ToExtras(ClipExtras(clip));
        // Parameter tracks have no node to move and are already in the extras.
        for (const ClipTrack& track : clip.tracks)
            if (track.kind != ClipTrack::Kind::Parameter)
                AddTrack(track, animation);
        // glTF demands at least one channel in an animation, so a clip of nothing but parameter
        // curves is refused as well.
        if (animation.channels.empty())
            throw DataError(fmt::format("the clip '{}' moves nothing", clip.name));
    }

    void AddTrack(const ClipTrack& track, tinygltf::Animation& animation) {
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        // Each track gets a sampler of its own, whose index is the count before it is added.
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = m_model.FindNode(track.target);
        // The table is indexed by the kind's number, so its order must match that of the
        // enumeration.
        channel.target_path = k_trackPaths[static_cast<size_t>(track.kind)];

        tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
        sampler.input = AddArray(track.times, TINYGLTF_TYPE_SCALAR);
        // glTF requires the range of key times. The first and last serve as its limits, which
        // needs a track that has keys and holds them in ascending order.
        m_file.accessors.back().minValues = {track.times.front()};
        m_file.accessors.back().maxValues = {track.times.back()};
        const std::vector<Vector4> values =
            Converted(track.values, [&](Vector4 value) { return FlipKey(track.kind, value); });
        // Rotations are written with all four components, the other kinds with three.
        sampler.output = track.kind == ClipTrack::Kind::Rotation
                             ? AddArray(values, TINYGLTF_TYPE_VEC4)
                             : AddArray(Converted(values, std::mem_fn(&Vector4::XYZ)), TINYGLTF_TYPE_VEC3);
    }

    // Borrowed, so the model must outlive the writer; WriteGlb sees to that by using the writer
    // within a single expression.
    const Model& m_model;
    tinygltf::Model m_file;
};

} // namespace

std::string WriteGlb(const Model& model) {
    return Writer(model).Write();
}

} // namespace bake
