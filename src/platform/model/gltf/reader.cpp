/*
 * Turns a parsed glTF document into a `Model` in the game's left-handed space. `ReadModel` runs
 * one `Reader`, which fills meshes, nodes, skins and clips in that order, because later stages
 * look up what earlier ones recorded: `m_meshParts` leads from a mesh of the file to its parts,
 * and `m_nodeIndices` from a node of the file to its place in the model. A failed check throws,
 * and `ReadModel` adds the file's name to the message.
 */
#include "platform/model/gltf/reader.h"

#include <numeric>

#include <fmt/core.h>
#include <tiny_gltf.h>

#include "platform/model/gltf/conventions.h"
#include "platform/model/gltf/document.h"

namespace platform::gltf {
namespace {

// `Mesh::joints` holds each index in a `uint8_t`, so 255 is the largest that fits.
constexpr size_t k_mostJoints = 256;

// Numbers past the fourth are ignored and missing ones come from `fallback`, so an absent
// rotation, an empty array, becomes the identity (0, 0, 0, 1) that its caller passes.
Vector4 ToVector(std::span<const double> numbers, Vector4 fallback) {
    const auto at = [&](size_t i, float otherwise) {
        return i < numbers.size() ? static_cast<float>(numbers[i]) : otherwise;
    };
    return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z), at(3, fallback.w)};
}

void ReadPlacement(const tinygltf::Node& source, ModelNode& node) {
    if (source.matrix.size() != 16) {
        const Vector4 rotation = FlipRotation(ToVector(source.rotation, {0, 0, 0, 1}));
        node.position = FlipPoint(ToVector(source.translation, {}).XYZ());
        node.rotation = Quaternion{rotation.x, rotation.y, rotation.z, rotation.w}.Normalized();
        node.scale = ToVector(source.scale, {1, 1, 1, 0}).XYZ();
        return;
    }
    // glTF stores a matrix column by column: column 3, the translation, starts at number 12.
    const auto column = [&](size_t i) {
        return FlipPoint(ToVector(std::span(source.matrix).subspan(4 * i), {}).XYZ());
    };
    const Vector3 right = -column(0), up = column(1), forward = column(2);
    node.position = column(3);
    node.rotation = Quaternion::LookRotation(forward, up);
    // A rotation cannot hold a mirroring, so its sign goes into the x scale. Axes of lengths 2, 1
    // and 1 whose triple product is negative give a scale of (-2, 1, 1).
    node.scale = {right.Length() * Sign(Dot(Cross(right, up), forward)), up.Length(), forward.Length()};
}

// Adds what glTF has no field for, taken from the animation's extras. `length` can extend the clip
// past its last key but not cut it short, and the keys of curves do not extend it.
void ReadClipExtras(const Node& extras, ClipData& clip) {
    const auto number = [](const Node& node) { return node.IsNull() ? 0 : node.AsFloat(); };
    clip.length = std::max(clip.length, number(extras["length"]));
    clip.loop = extras["loop"] == Node(true);
    if (const Node* events = extras.Find("events"))
        for (const Node& event : events->Items())
            clip.events.push_back({number(event["time"]), event["name"].AsText(), RoundToInt(number(event["int"])),
                                   number(event["float"]), event["text"].IsText() ? event["text"].AsText() : ""});
    if (const Node* curves = extras.Find("curves")) {
        for (const auto& [parameter, keys] : curves->Members()) {
            // A parameter track is aimed at the parameter's name rather than a node's, and its
            // number sits in the x of each value.
            ClipTrack& track = clip.tracks.emplace_back(ClipTrack{parameter, ClipTrack::Kind::Parameter});
            for (const Node& key : keys.Items()) {
                track.times.push_back(Document::At(key.Items(), 0).AsFloat());
                track.values.push_back({Document::At(key.Items(), 1).AsFloat()});
            }
        }
    }
}

class Reader {
public:
    // The members are initialised in the order of their declaration: `m_file` refers into
    // `m_document`, and `m_nodeIndices` takes its length from `m_file`. The caller's `model` is
    // filled in place.
    Reader(const std::filesystem::path& file, std::string_view bytes, Model& model)
        : m_document(file, bytes),
          m_file(m_document.Content()),
          m_model(model),
          m_nodeIndices(m_file.nodes.size(), ModelNode::k_none) {}

    void Read() {
        for (const tinygltf::Mesh& mesh : m_file.meshes)
            ReadMesh(mesh);
        // A file that names no default scene has -1 there and gets its first scene; one without
        // scenes fails in `At`.
        for (const int root : Document::At(m_file.scenes, std::max(m_file.defaultScene, 0)).nodes)
            ReadNode(root, ModelNode::k_none);
        for (const tinygltf::Skin& skin : m_file.skins)
            ReadSkin(skin);
        for (const ModelNode& node : m_model.nodes)
            CheckSkinning(node);
        for (const tinygltf::Animation& animation : m_file.animations)
            ReadClip(animation);
    }

private:
    void ReadMesh(const tinygltf::Mesh& source) {
        // Added even for a mesh without primitives, so that positions here match the file's mesh
        // numbers.
        std::vector<int>& parts = m_meshParts.emplace_back();
        for (const tinygltf::Primitive& primitive : source.primitives) {
            Document::Check(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
            Mesh mesh;
            // The first part keeps the plain name: a mesh `crate` of three primitives gives
            // `crate`, `crate.1` and `crate.2`.
            mesh.SetName(parts.empty() ? source.name : fmt::format("{}.{}", source.name, parts.size()));
            ReadVertices(primitive, mesh);
            ReadIndices(primitive, mesh);
            ReadMaterial(primitive, mesh);
            // Comes after `ReadIndices`, since the computed normals depend on the final order of
            // the corners.
            if (mesh.normals.empty())
                mesh.RecalculateNormals();
            mesh.RecalculateBounds();
            parts.push_back(static_cast<int>(m_model.meshes.size()));
            m_model.meshes.push_back(std::move(mesh));
        }
    }

    void ReadVertices(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        // An absent attribute gives an empty array. The length test compares with the positions,
        // so it takes hold once these are read, which is why POSITION has to come first below.
        const auto read = [&](const char* attribute, Vector4 padding = {}) {
            const auto found = primitive.attributes.find(attribute);
            const auto values =
                found == primitive.attributes.end() ? std::vector<Vector4>() : m_document.Read(found->second, padding);
            Document::Check(values.empty() || mesh.positions.empty() || values.size() == mesh.positions.size(),
                            "the arrays of a mesh differ in length");
            return values;
        };
        // Each array is made to its length at once: grown by doubling, the models' meshes held a third more memory.
        const auto convert = [&](const char* attribute, auto& into, auto make, Vector4 padding = {}) {
            const std::vector<Vector4> values = read(attribute, padding);
            into.reserve(values.size());
            for (const Vector4 value : values)
                into.push_back(make(value));
        };
        convert("POSITION", mesh.positions, [](Vector4 position) { return FlipPoint(position.XYZ()); });
        Document::Check(!mesh.positions.empty(), "a mesh has no positions");
        convert("NORMAL", mesh.normals, [](Vector4 normal) { return FlipPoint(normal.XYZ()); });
        convert("COLOR_0", mesh.colors, [](Vector4 color) { return FromLinear({color.x, color.y, color.z, color.w}); },
                {0, 0, 0, 1});
        convert("TEXCOORD_0", mesh.uvs, [](Vector4 uv) { return Vector2{uv.x, uv.y}; });

        const std::vector<Vector4> joints = read("JOINTS_0"), weights = read("WEIGHTS_0");
        Document::Check(joints.size() == weights.size(), "a mesh has joints without weights");
        mesh.joints.reserve(joints.size());
        mesh.weights.reserve(weights.size());
        for (size_t i = 0; i < joints.size(); ++i)
            AddInfluences(joints[i], weights[i], mesh);
    }

    // Pairs sort by weight first, so the heaviest joint leads: weights (0.2, 0.7, 0, 0.1) with
    // joints (3, 5, 0, 8) are stored as 0.7, 0.2, 0.1, 0 and 5, 3, 8, 0.
    static void AddInfluences(Vector4 joints, Vector4 weights, Mesh& mesh) {
        std::array<std::pair<float, float>, Mesh::k_jointsPerVertex> shares{
            {{weights.x, joints.x}, {weights.y, joints.y}, {weights.z, joints.z}, {weights.w, joints.w}}};
        std::ranges::sort(shares, std::greater());
        mesh.joints.emplace_back();
        mesh.weights.emplace_back();
        for (size_t i = 0; i < shares.size(); ++i) {
            Document::Check(shares[i].second >= 0 && shares[i].second < k_mostJoints,
                            "a vertex names a joint that does not exist");
            mesh.weights.back()[i] = shares[i].first;
            mesh.joints.back()[i] = TruncateToInt<uint8_t>(shares[i].second);
        }
    }

    void ReadIndices(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        if (primitive.indices < 0) {
            mesh.indices.resize(mesh.positions.size());
            std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
        } else {
            const std::vector<Vector4> indices = m_document.Read(primitive.indices);
            mesh.indices.reserve(indices.size());
            for (const Vector4 index : indices)
                mesh.indices.push_back(TruncateToInt<uint32_t>(index.x));
        }
        // `std::ranges::max` needs at least one index. `ReadVertices` has refused a mesh without
        // positions, and `Document::Read` refuses an empty array, so there is one.
        Document::Check(mesh.indices.size() % 3 == 0 && std::ranges::max(mesh.indices) < mesh.positions.size(),
                        "a triangle has a corner that does not exist");
        // The change of handedness reverses the way the corners run, so their order changes too,
        // to keep the fronts that `Mesh` describes.
        FlipTriangles(mesh.indices);
    }

    void ReadMaterial(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        if (primitive.material < 0)
            return;
        const tinygltf::Material& material = Document::At(m_file.materials, primitive.material);
        mesh.material = material.name;
        const auto [r, g, b, a] = ToVector(material.pbrMetallicRoughness.baseColorFactor, {1, 1, 1, 1});
        if (const Color tint{r, g, b, a}; tint != Color::White()) {
            mesh.colors.resize(mesh.positions.size());
            for (Color& color : mesh.colors)
                color = color * FromLinear(tint);
        }
    }

    // A node is added before its children, which keeps `parent` below the node's own index, as
    // `ModelNode` promises.
    void ReadNode(int index, int parent) {
        const tinygltf::Node& source = Document::At(m_file.nodes, index);
        // Also ends a cycle of children, which would otherwise recurse without end.
        Document::Check(m_nodeIndices[index] == ModelNode::k_none, "a node appears twice in the hierarchy");
        m_nodeIndices[index] = static_cast<int>(m_model.nodes.size());
        // Recursing below can move the `nodes` array and leave this reference dangling, so the
        // loop over the children takes the parent's index from `m_nodeIndices` instead.
        ModelNode& node = m_model.nodes.emplace_back();
        node.name = source.name.empty() ? fmt::format("Node{}", index) : source.name;
        node.parent = parent;
        node.skin = source.skin;
        node.extras = ToNode(source.extras);
        ReadPlacement(source, node);
        if (source.mesh >= 0)
            node.meshes = Document::At(m_meshParts, source.mesh);
        for (const int child : source.children)
            ReadNode(child, m_nodeIndices[index]);
    }

    // Fails for a number outside the file's nodes and for a node that the chosen scene does not
    // reach.
    int NodeIndex(int fileIndex) const {
        const int index = Document::At(m_nodeIndices, fileIndex);
        Document::Check(index != ModelNode::k_none, "a bone is not in the scene");
        return index;
    }

    void ReadSkin(const tinygltf::Skin& source) {
        Skin& skin = m_model.skins.emplace_back();
        for (const int joint : source.joints)
            skin.joints.push_back(NodeIndex(joint));
        skin.inverseBindMatrices.resize(skin.joints.size());
        if (source.inverseBindMatrices < 0)
            return;
        const std::vector<Vector4> columns = m_document.Read(source.inverseBindMatrices);
        Document::Check(columns.size() >= 4 * skin.joints.size(), "a skin lacks bind matrices");
        for (size_t i = 0; i < skin.joints.size(); ++i)
            skin.inverseBindMatrices[i] =
                FlipMatrix({{columns[4 * i], columns[4 * i + 1], columns[4 * i + 2], columns[4 * i + 3]}});
    }

    // The same mesh can hang from nodes with different skins, so the check runs per node, once
    // nodes and skins are both read.
    void CheckSkinning(const ModelNode& node) const {
        if (node.skin == ModelNode::k_none)
            return;
        const size_t count = Document::At(m_model.skins, node.skin).joints.size();
        for (const int mesh : node.meshes)
            for (const auto& joints : m_model.meshes[mesh].joints)
                Document::Check(std::ranges::max(joints) < count, "a vertex names a joint that does not exist");
    }

    void ReadClip(const tinygltf::Animation& animation) {
        ClipData& clip = m_model.clips.emplace_back();
        clip.name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // The position in `k_trackPaths` is cast to the `Kind`, so both must keep the same
            // order. A path not listed there is skipped.
            const auto path = std::ranges::find(k_trackPaths, channel.target_path);
            if (path == k_trackPaths.end())
                continue;
            ClipTrack& track =
                clip.tracks.emplace_back(ClipTrack{m_model.nodes[NodeIndex(channel.target_node)].name,
                                                   static_cast<ClipTrack::Kind>(path - k_trackPaths.begin())});
            ReadKeys(Document::At(animation.samplers, channel.sampler), track);
            clip.length = std::max(clip.length, track.times.back());
        }
        ReadClipExtras(ToNode(animation.extras), clip);
        Document::Check(clip.length <= ClipData::k_longest, "a clip is longer than ten minutes");
        // Runs after the extras, so that curve tracks are covered too. Equal times pass, as the
        // two keys of a step need.
        for (const ClipTrack& track : clip.tracks)
            Document::Check(!track.times.empty() && std::ranges::is_sorted(track.times),
                            "the keys of a clip are out of order");
    }

    /// A step becomes two keys. A spline keeps its keys and loses its tangents.
    void ReadKeys(const tinygltf::AnimationSampler& sampler, ClipTrack& track) const {
        const std::vector<Vector4> times = m_document.Read(sampler.input), values = m_document.Read(sampler.output);
        // A spline stores an in-tangent, a value and an out-tangent for each key. The value is the
        // middle one: key 2 reads element 2 * 3 + 1 = 7.
        const size_t valuesPerKey = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        Document::Check(values.size() == times.size() * valuesPerKey, "a clip has more times than values, or fewer");
        // Each step after the first key adds one, so three times give five keys.
        const size_t keys = sampler.interpolation == "STEP" ? std::max<size_t>(2 * times.size(), 1) - 1 : times.size();
        track.times.reserve(keys);
        track.values.reserve(keys);
        for (size_t i = 0; i < times.size(); ++i) {
            // Repeats the old value at the new time, so that interpolation holds it until the
            // jump: A and B at times 0 and 1 become A at 0, A at 1, B at 1. The repeated value was
            // flipped when it was first stored.
            if (i > 0 && sampler.interpolation == "STEP") {
                track.times.push_back(times[i].x);
                track.values.push_back(Vector4(track.values.back()));
            }
            track.times.push_back(times[i].x);
            track.values.push_back(FlipKey(track.kind, values[i * valuesPerKey + valuesPerKey / 2]));
        }
    }

    Document m_document;
    const tinygltf::Model& m_file;
    Model& m_model;
    /// From the file's numbering to the model's.
    std::vector<int> m_nodeIndices;
    std::vector<std::vector<int>> m_meshParts;
};

} // namespace

Model ReadModel(const std::filesystem::path& file, std::string_view bytes) {
    try {
        Model model;
        Reader(file, bytes, model).Read();
        return model;
    } catch (const std::exception& error) {
        throw DataError(fmt::format("{}: the model is damaged: {}", file.string(), error.what()));
    }
}

} // namespace platform::gltf
