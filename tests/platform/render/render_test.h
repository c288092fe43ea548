#pragma once

#include "platform/model/mesh_shapes.h"
#include "platform/model/model.h"
#include "platform/model/module.h"
#include "platform/render/module.h"
#include "support/world_test.h"

namespace platform {

class RenderTest : public WorldTest {
protected:
    RenderTest() {
        RegisterModel(Types());
        RegisterRender(Types());
    }

    template <typename T>
    static T& Make(std::string_view yaml) {
        return InstantiateYaml(yaml).Require<T>();
    }

    /// The model "figure": a cube that follows the bone "Head", which stands 1 m above "Hips". Under another name, it
    /// may keep only some of the cube's twelve triangles.
    void AddFigure(std::string name = "figure", std::size_t triangles = 12) {
        auto model = std::make_unique<Model>();
        Mesh& mesh = model->meshes.emplace_back(MakeCube());
        mesh.SetName("body");
        mesh.indices.resize(triangles * 3);
        mesh.joints.assign(mesh.positions.size(), {1, 0, 0, 0});
        mesh.weights.assign(mesh.positions.size(), {1, 0, 0, 0});
        model->nodes = {{.name = "Hips"},
                        {.name = "Head", .parent = 0, .position{0, 1, 0}, .extras = Node::MakeMap({{"tag", "Skull"}})},
                        {.name = "Body", .meshes{0}, .skin = 0, .extras = Node::MakeMap({{"material", "glowing"}})}};
        model->skins = {{{0, 1}, {Matrix4(), Matrix4::FromPose({0, -1, 0}, {})}}};
        GetAssets().Add(std::move(name), std::move(model));
    }
};

} // namespace platform
