#include "platform/base/crypto.h"
#include "platform/model/gltf/reader.h"
#include "platform/model/module.h"
#include "support/world_test.h"

namespace platform {
namespace {

/// One triangle that faces +Z, on a node that is moved along glTF's +X and turned to face that way.
std::string Triangle(std::string_view from = "", std::string_view to = "") {
    constexpr float k_corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string text = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [1]}],
        "nodes": [{"name": "Flag", "mesh": 0, "translation": [2, 0, 0], "rotation": [0, 0.7071, 0, 0.7071], "extras": {"tag": "Wood"}},
                  {"name": "Pole", "children": [0]}],
        "meshes": [{"name": "flag", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
                       ToBase64({reinterpret_cast<const char*>(k_corners), sizeof k_corners}) + "\"}]}";
    return text.replace(text.find(from), from.size(), to);
}

using ModelTest = WorldTest;

TEST_F(ModelTest, LoadsLeftHandedWithParentsFirst) {
    const Model model = gltf::ReadModel("flag.gltf", Triangle());
    ASSERT_EQ(model.FindNode("Flag"), 1);
    EXPECT_EQ(model.nodes[1].extras["tag"], Node("Wood"));
    EXPECT_LT(Distance(model.NodeToModel(1).TransformPoint(Vector3::Forward()), {-3, 0, 0}), 1e-4);
    EXPECT_EQ(model.meshes[0].positions[1], Vector3::Left());
    EXPECT_EQ(model.meshes[0].normals[0], Vector3::Forward());
}

TEST_F(ModelTest, ADamagedFileIsNamed) {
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
            ASSERT_GT(Dot(Cross(b - a, c - a), mesh.normals[mesh.indices[i]]), -1e-6) << name;
        }
    }
}

} // namespace
} // namespace platform
