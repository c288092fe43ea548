/*
 * Checks how models come in: from glTF, from the built-in shapes, and from the binary form that
 * LoadModel keeps in a folder. Triangle makes a small glTF that tests damage or extend by
 * replacing a piece of its text, and ExpectHasSameBits compares two models field by field. Real
 * files must come back from the binary form unchanged, while cut or inconsistent data must be
 * refused. The last test follows a kept entry through reuse, damage and replacement.
 */
#include <cstring>
#include <functional>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/model/gltf/reader.h"
#include "platform/model/model_binary.h"
#include "platform/model/module.h"
#include "support/world_test.h"

namespace platform {
namespace {

/// One triangle that faces +Z, on a node that is moved along glTF's +X and turned to face that way.
std::string Triangle(std::string_view from = "", std::string_view to = "") {
    // Three corners of three floats make the 36 bytes that the buffer and its view name below, so
    // the numbers must change together.
    constexpr float k_corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Flag stands before its parent Pole, so the nodes must be reordered to have parents first.
    // The rotation is a quarter turn about Y.
    std::string text = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [1]}],
        "nodes": [{"name": "Flag", "mesh": 0, "translation": [2, 0, 0], "rotation": [0, 0.7071, 0, 0.7071], "extras": {"tag": "Wood"}},
                  {"name": "Pole", "children": [0]}],
        "meshes": [{"name": "flag", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
                       ToBase64({reinterpret_cast<const char*>(k_corners), sizeof k_corners}) + "\"}]}";
    // An empty from is found at 0 and changes nothing. Only the first match is replaced, and a
    // piece that is not in the text makes replace throw, so a misspelt one cannot pass unnoticed.
    return text.replace(text.find(from), from.size(), to);
}

using ModelTest = WorldTest;

TEST_F(ModelTest, LoadsLeftHandedWithParentsFirst) {
    const Model model = gltf::ReadModel("flag.gltf", Triangle());
    ASSERT_EQ(model.FindNode("Flag"), 1);
    EXPECT_EQ(model.nodes[1].extras["tag"], Node("Wood"));
    // In glTF the point lies at x 2 + 1 = 3, since the turn takes +Z to +X; mirroring X makes that
    // -3.
    EXPECT_LT(Distance(model.NodeToModel(1).TransformPoint(Vector3::Forward()), {-3, 0, 0}), 1e-4);
    EXPECT_EQ(model.meshes[0].positions[1], Vector3::Left());
    // Worked out from the corners, as the file names no normals.
    EXPECT_EQ(model.meshes[0].normals[0], Vector3::Forward());
}

TEST_F(ModelTest, ADamagedFileIsNamed) {
    // In turn: text that is not JSON, 72 bytes asked of a view of 36, corners that make no whole
    // triangle, an accessor that is not there, a node that is its own child, and a skin that is
    // not there.
    const std::pair<const char*, const char*> damages[] = {{"{", "["},
                                                           {R"("count": 3)", R"("count": 6)"},
                                                           {R"("count": 3)", R"("count": 2)"},
                                                           {R"("POSITION": 0)", R"("POSITION": 4)"},
                                                           {R"("children": [0])", R"("children": [1])"},
                                                           {R"("mesh": 0)", R"("mesh": 0, "skin": 2)"}};
    for (const auto& [from, to] : damages)
        EXPECT_THAT([&] { gltf::ReadModel("flag.gltf", Triangle(from, to)); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr("flag.gltf: the model is damaged")))
            << to;
    EXPECT_THROW(gltf::ReadModel("empty.glb", ""), DataError);
}

TEST_F(ModelTest, BuiltInShapesFaceTheWayOfTheirNormals) {
    RegisterModel(Types());
    for (const std::string name : {"cube", "sphere", "quad", "cylinder"}) {
        const Mesh& mesh = RequireAsset<Mesh>("builtin#" + name);
        EXPECT_NEAR(mesh.bounds.Size().y, 1, 1e-5) << name;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                          c = mesh.positions[mesh.indices[i + 2]];
            // The cross product of a triangle's sides must point the way of its normal. The small
            // tolerance lets triangles without area pass, whose product is zero.
            ASSERT_GT(Dot(Cross(b - a, c - a), mesh.normals[mesh.indices[i]]), -1e-6) << name;
        }
    }
}

// Bits tell 0 from -0 and match a NaN with itself, which == would not. T must have no padding,
// whose bytes may differ between equal values.
template <typename T>
bool HasSameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Without this overload two vectors would be compared by the pointers they hold. The empty case is
// split off because data() may then be null, which memcmp must not be given.
template <typename T>
bool HasSameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectHasSameBits(const Model& read, const Model& kept) {
    // The size checks guard the indexing into both models. A failed ASSERT leaves just this
    // function, so the calling test goes on.
    ASSERT_EQ(read.nodes.size(), kept.nodes.size());
    for (size_t i = 0; i < read.nodes.size(); ++i) {
        const ModelNode &a = read.nodes[i], &b = kept.nodes[i];
        EXPECT_TRUE(a.name == b.name && a.parent == b.parent && a.skin == b.skin && a.meshes == b.meshes) << a.name;
        EXPECT_TRUE(HasSameBits(a.position, b.position) && HasSameBits(a.rotation, b.rotation) &&
                    HasSameBits(a.scale, b.scale))
            << a.name;
        EXPECT_EQ(WriteJson(a.extras), WriteJson(b.extras)) << a.name;
    }
    ASSERT_EQ(read.meshes.size(), kept.meshes.size());
    for (size_t i = 0; i < read.meshes.size(); ++i) {
        const Mesh &a = read.meshes[i], &b = kept.meshes[i];
        EXPECT_TRUE(a.Name() == b.Name() && a.material == b.material && HasSameBits(a.bounds, b.bounds)) << a.Name();
        EXPECT_TRUE(HasSameBits(a.positions, b.positions) && HasSameBits(a.normals, b.normals) &&
                    HasSameBits(a.colors, b.colors) && HasSameBits(a.uvs, b.uvs) && HasSameBits(a.joints, b.joints) &&
                    HasSameBits(a.weights, b.weights) && HasSameBits(a.indices, b.indices))
            << a.Name();
    }
    ASSERT_EQ(read.skins.size(), kept.skins.size());
    for (size_t i = 0; i < read.skins.size(); ++i)
        EXPECT_TRUE(read.skins[i].joints == kept.skins[i].joints &&
                    HasSameBits(read.skins[i].inverseBindMatrices, kept.skins[i].inverseBindMatrices));
    ASSERT_EQ(read.clips.size(), kept.clips.size());
    for (size_t i = 0; i < read.clips.size(); ++i) {
        const ClipData &a = read.clips[i], &b = kept.clips[i];
        EXPECT_TRUE(a.name == b.name && HasSameBits(a.length, b.length) && a.loop == b.loop) << a.name;
        ASSERT_EQ(a.tracks.size(), b.tracks.size()) << a.name;
        for (size_t t = 0; t < a.tracks.size(); ++t)
            EXPECT_TRUE(a.tracks[t].target == b.tracks[t].target && a.tracks[t].kind == b.tracks[t].kind &&
                        HasSameBits(a.tracks[t].times, b.tracks[t].times) &&
                        HasSameBits(a.tracks[t].values, b.tracks[t].values))
                << a.name << " " << a.tracks[t].target;
        ASSERT_EQ(a.events.size(), b.events.size()) << a.name;
        for (size_t e = 0; e < a.events.size(); ++e)
            EXPECT_TRUE(HasSameBits(a.events[e].time, b.events[e].time) && a.events[e].name == b.events[e].name &&
                        a.events[e].intValue == b.events[e].intValue &&
                        HasSameBits(a.events[e].floatValue, b.events[e].floatValue) &&
                        a.events[e].text == b.events[e].text)
                << a.name;
    }
}

// The game's own files: a skinned figure, and the two files that hold most of its clips and their events.
TEST_F(ModelTest, AModelReadBackFromItsBinaryFormIsTheSameToTheBit) {
    for (const std::string name : {"humanoid", "handling", "dances"}) {
        const std::filesystem::path file = ContentFolder() / "baked" / "models" / (name + ".glb");
        const std::optional<std::string> bytes = ReadFile(file);
        ASSERT_TRUE(bytes) << file;
        const Model read = gltf::ReadModel(file, *bytes);
        const std::string binary = WriteBinary(read);
        const std::optional<Model> kept = ReadModelBinary(binary);
        ASSERT_TRUE(kept) << name;
        EXPECT_FALSE(read.clips.empty()) << name;
        ExpectHasSameBits(read, *kept);
        // Writing the copy again also covers whatever the writer stores and the comparison leaves
        // out.
        EXPECT_EQ(WriteBinary(*kept), binary) << name;
    }
}

TEST_F(ModelTest, ABinaryFormThatIsCutShortOrPointsAtNothingIsRefused) {
    std::string skinned = Triangle(R"("mesh": 0,)", R"("mesh": 0, "skin": 0,)");
    skinned.replace(skinned.find(R"("meshes")"), 0, R"("skins": [{"joints": [1, 0]}], )");
    Model model = gltf::ReadModel("flag.gltf", skinned);
    // Each number picks one of the skin's two joints, so 0 and 1 are the valid ones.
    model.meshes[0].joints = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    model.meshes[0].weights.resize(3);
    ClipData& clip = model.clips.emplace_back(ClipData{"wave", 1, true});
    clip.tracks.push_back({"Flag", ClipTrack::Kind::Rotation, {0, 1}, {{0, 0, 0, 1}, {0, 1, 0, 0}}});
    clip.events.push_back({0.5f, "Wave", 1, 2, "hand"});
    const std::string binary = WriteBinary(model);
    ASSERT_TRUE(ReadModelBinary(binary));
    // Every shorter beginning must be refused, and one byte too many as well.
    for (size_t size = 0; size < binary.size(); ++size)
        ASSERT_FALSE(ReadModelBinary(binary.substr(0, size))) << size;
    EXPECT_FALSE(ReadModelBinary(binary + '\0'));

    // Five go one past the end: mesh 1 of one, skin 1 of one, corner 3 of three, joint 2 of two,
    // node 2 of two. The others make a node its own parent, give two uvs to three corners, and
    // leave a track with two times and one value.
    const std::function<void(Model&)> damages[] = {
        [](Model& m) { m.nodes[1].parent = 1; },     [](Model& m) { m.nodes[1].meshes = {1}; },
        [](Model& m) { m.nodes[1].skin = 1; },       [](Model& m) { m.meshes[0].indices[2] = 3; },
        [](Model& m) { m.meshes[0].uvs.resize(2); }, [](Model& m) { m.meshes[0].joints[1][0] = 2; },
        [](Model& m) { m.skins[0].joints[0] = 2; },  [](Model& m) { m.clips[0].tracks[0].values.pop_back(); },
    };
    for (size_t i = 0; i < std::size(damages); ++i) {
        // A fresh copy for each keeps the damages apart. WriteBinary must write such a model as it
        // stands, so that the reader is what refuses it.
        Model damaged = *ReadModelBinary(binary);
        damages[i](damaged);
        EXPECT_FALSE(ReadModelBinary(WriteBinary(damaged))) << i;
    }
}

// A model file read before is read back from the folder until its bytes change; what is damaged there is read anew,
// and a folder that cannot be written costs only the time.
TEST_F(ModelTest, AModelFileReadBeforeIsReadBackUntilItsBytesChange) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    const fs::path parsed = folder.Path() / "parsed";
    const auto entries = [&] { return std::vector(fs::directory_iterator(parsed), fs::directory_iterator()); };
    const std::string flag = Triangle();
    const Model first = LoadModel("flag.gltf", flag, parsed);
    ASSERT_EQ(entries().size(), 1u);
    const fs::path entry = entries()[0].path();
    const std::string kept = *ReadFile(entry);

    Model changed = first;
    changed.nodes[1].name = "Banner";
    // The source still says Flag, so a Banner in the next load can only have been read from this
    // entry.
    WriteFileAtomically(entry, WriteBinary(changed));
    EXPECT_EQ(LoadModel("flag.gltf", flag, parsed).nodes[1].name, "Banner");

    fs::resize_file(entry, kept.size() / 2);
    // Half an entry is not taken: the source is read again and the entry is written anew, with the
    // same bytes as at first.
    EXPECT_EQ(LoadModel("flag.gltf", flag, parsed).nodes[1].name, "Flag");
    EXPECT_EQ(ReadFile(entry), kept);

    const Model moved = LoadModel("flag.gltf", Triangle("[2, 0, 0]", "[5, 0, 0]"), parsed);
    EXPECT_EQ(moved.nodes[1].position, (Vector3{-5, 0, 0}));
    // New bytes under the same name replace the old entry instead of adding one, while another
    // name gets an entry of its own.
    EXPECT_EQ(entries().size(), 1u);
    EXPECT_FALSE(fs::exists(entry));
    LoadModel("other.gltf", flag, parsed);
    EXPECT_EQ(entries().size(), 2u);

    // A plain file stands where the folder should be, so nothing can be kept there.
    WriteFileAtomically(folder.Path() / "taken", "");
    EXPECT_EQ(LoadModel("flag.gltf", flag, folder.Path() / "taken").nodes[1].name, "Flag");
    EXPECT_THROW(LoadModel("flag.gltf", Triangle("{", "["), parsed), DataError);

    // As a file loader reads it: from its path, which may name nothing.
    WriteFileAtomically(folder.Path() / "flag.gltf", flag);
    EXPECT_EQ(LoadModel(folder.Path() / "flag.gltf", parsed).nodes[1].name, "Flag");
    EXPECT_THROW(LoadModel(folder.Path() / "none.gltf", parsed), DataError);
}

} // namespace
} // namespace platform
