/*
 * Bakes small YAML definitions into .glb files in a temporary folder and checks the results. Most
 * tests go through `Make`, which writes one definition, bakes the folder and reads the model back,
 * so they cover the writer and the reader as well. Others call `Write`, `Bake` and `Output`
 * themselves to see what is baked again, what is removed and which errors are reported. `Volume`
 * and `Posed` turn a mesh or an animated node into numbers that can be compared with hand
 * calculations. The last test bakes nothing and counts the allocations of running animators.
 */
#include <fmt/core.h>

#include "platform/animation/animator.h"
#include "platform/animation/module.h"
#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "platform/model/gltf/reader.h"
#include "platform/model/module.h"
#include "platform/render/module.h"
#include "platform/scene/template.h"
#include "support/world_test.h"
#include "tools/bake/bake_models.h"

namespace bake {
namespace {

using namespace platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Only the right-hand limbs are listed as bones, yet the limbs name `LFoot` and `LHand`, and a
// test below finds the node `LHand` in the baked model. Bone positions are in model space, not
// relative to the parent: the foot's height of .1 is that above the ground.
constexpr std::string_view k_skeleton = R"(
skeletons:
  biped:
    bones:
      Hips: {at: [0, .9, 0]}
      RThigh: {in: Hips, at: [.1, .9, 0]}
      RShin: {in: RThigh, at: [.1, .5, 0]}
      RFoot: {in: RShin, at: [.1, .1, 0]}
      RArm: {in: Hips, at: [.2, 1.4, 0]}
      RForearm: {in: RArm, at: [.2, 1.1, 0]}
      RHand: {in: RForearm, at: [.2, .8, 0]}
      Gun: {in: RHand, at: [.2, .75, 0], rot: [90, 0, 0]}
    limbs: {RFoot: {bend: [0, 0, 1]}, LFoot: {bend: [0, 0, 1]}, Gun: {end: RHand, bend: [0, 0, -1]}, LHand: {bend: [0, 0, -1]}}
)";

class BakeTest : public WorldTest {
protected:
    BakeTest() {
        WriteFileAtomically(m_folder.Path() / "palette.yaml", "{red: '#ff0000', grey: '#808080'}");
        Write("skeleton", k_skeleton);
    }

    void Write(const std::string& file, std::string_view text) {
        WriteFileAtomically(m_folder.Path() / "models" / (file + ".yaml"), text);
    }
    // Bakes the whole folder, including files left from earlier `Write` calls in the same test.
    // The last argument stays the same, so differences between two bakes come from the files
    // alone.
    BakeReport Bake() { return BakeModels(m_folder.Path(), m_folder.Path() / "out", "1"); }
    std::optional<std::string> Output(const std::string& model) {
        return ReadFile(m_folder.Path() / "out/models" / (model + ".glb"));
    }

    /// Bakes a definition and loads the result.
    Model Make(std::string_view definition) {
        // The definition becomes the value in a flow mapping, so it must itself be a flow value
        // such as `{shapes: [...]}`. The doubled braces are `fmt`'s escape for single ones.
        Write("thing", fmt::format("models: {{thing: {}}}", definition));
        EXPECT_THAT(Bake().errors, IsEmpty());
        return gltf::ReadModel("thing.glb", Output("thing").value_or(""));
    }

    TemporaryFolder m_folder;
};

/// Negative when the faces point inward, and dependent on the position when the mesh has a hole.
float Volume(const Mesh& mesh) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle, a * (b x
    // c) / 6. In a closed mesh the parts outside the shape cancel out, wherever the origin lies.
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
        volume += Dot(mesh.positions[mesh.indices[i]],
                      Cross(mesh.positions[mesh.indices[i + 1]], mesh.positions[mesh.indices[i + 2]])) /
                  6;
    return volume;
}

// Takes the model by value because it overwrites node transforms with those of the first clip at
// that time. Nodes and properties without a track keep their rest pose.
Matrix4 Posed(Model model, float time, std::string_view node) {
    for (const ClipTrack& track : model.clips[0].tracks) {
        ModelNode& target = model.nodes[model.FindNode(track.target)];
        if (track.kind == ClipTrack::Kind::Position)
            target.position = track.Evaluate(time).XYZ();
        if (track.kind == ClipTrack::Kind::Rotation)
            target.rotation = Unpack<Quaternion>(track.Evaluate(time));
    }
    return model.NodeToModel(model.FindNode(node));
}

TEST_F(BakeTest, ShapesAreClosedAndFaceOutwardAlsoInAMirror) {
    // Each number is the volume of one copy. The box is 1 * 2 * 3 = 6, the L-shaped outline has
    // area 3 and depth 2, and the wall is 4 * 3 * 1 = 12 less holes of 2 and 1. Round shapes fall
    // a little short of the exact value, as their sides are flat: the sphere has 4.17 rather than
    // 4.19.
    const std::pair<const char*, float> shapes[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 2, bevel: .3, steps: 6", 7.56f},
        {"box: 2, keep: {plane: [1, 1, 0, 0]}, paint: {z: [0, 1], color: red}", 4},
        {"box: 2, taper: [1, 0]", 4},
        {"wedge: 2", 4},
        {"sphere: 1, sides: 48", 4.17f},
        {"lathe: [[1, 1], [1, 0, red], [0, -1]], sides: 48", 4.18f},
        {"limb: [[0, 0, 0, 1], [0, 0, 2, 1]], sides: 48", 6.27f},
        {"torus: [2, .5], sides: 48, segments: 48", 9.81f},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2, view: side", 6},
        {"wall: [4, 3, 1], holes: [[-1, 0, 1, 2], [1, 1, 1, 1]]", 9},
        {"rock: 1, rough: 0", 2.54f}};
    for (const auto& [shape, volume] : shapes) {
        // Placed away from the origin so that a hole would change the volume. The mirror adds a
        // second copy, hence twice the volume; if its faces weren't turned round, it would count
        // as negative and cancel the first.
        const Model model = Make(fmt::format("{{shapes: [{{{}, at: [5, 3, 2], mirror: x}}]}}", shape));
        EXPECT_NEAR(Volume(model.meshes.at(0)), 2 * volume, 0.05) << shape;
    }
}

TEST_F(BakeTest, PartsTakeParametersAndNamedItemsBecomeNodes) {
    // For `Post1`, `i` is 1, so `h` is 2 and `top` is 4. This needs `top` to be worked out from
    // the `h` that was passed, not from the default of 1.
    Write("parts", "parts: {post: {params: {h: 1, top: h * 2}, shapes: [{box: [1, top, 1], stand: true, color: paint, "
                   "shade: 0}]}}");
    const Model model = Make(R"({let: {paint: grey}, shapes: [
        {terrain: 20, areas: [{raise: 3}]},
        {use: post, h: 1 + i, repeat: 2, step: [4, 0, 0], drop: true, name: 'Post{i}', extras: {index: i}}]})");
    const ModelNode& post = model.nodes.at(model.FindNode("Post1"));
    // One step of 4 along x, then dropped onto ground raised by 3.
    EXPECT_LT(Distance(post.position, {4, 3, 0}), 1e-4);
    EXPECT_EQ(post.extras["index"].AsInteger(), 1);
    // The mesh is relative to its node: it stands on the node's origin and reaches 4, not 7.
    EXPECT_NEAR(model.meshes[post.meshes.at(0)].bounds.Max().y, 4, 1e-4);
    EXPECT_EQ(model.meshes[post.meshes.at(0)].colors[0].ToHex(), "#808080FF");
}

TEST_F(BakeTest, ScatterKeepsToThePaintedGround) {
    const Model model = Make(R"({shapes: [
        {terrain: 40, color: grey, areas: [{path: [[-20, 0], [20, 0]], width: 6, color: red}]},
        {name: Spot, scatter: {count: 12, rect: [0, 0, 38, 38], spacing: 2, on: red}}]})");
    // The twelve spots and one node besides.
    ASSERT_EQ(model.nodes.size(), 13u);
    // The path runs along z = 0 and is 6 wide, so red ends at 3 on either side, while the
    // rectangle alone would allow 19.
    for (const ModelNode& node : model.nodes)
        EXPECT_LE(std::abs(node.position.z), 3.01f);
}

TEST_F(BakeTest, APlantedFootStaysOnItsSpotOfGround) {
    // The leg is .8 long from hip to ankle and exactly straight at rest. Lowering the hips by .1
    // gives it the slack to reach a spot ahead or behind.
    const Model model =
        Make(R"({skeleton: biped, clips: {walk: {length: 1, loop: true, pose: {Hips: {move: [0, -.1, 0]}},
        add: {Hips: [0, 20 * sin(360 * t), 0]}, gait: {speed: 1.2, direction: 90, toe: .1}}}})");
    // The clip walks on the spot, so the ground covered is added back: .3 along x after a quarter
    // of a second at 1.2. The point is the sole below the ankle, .1 forward at the toe.
    const auto toeAt = [&](float time) {
        return Posed(model, time, "RFoot").TransformPoint({0, -0.1f, 0.1f}) + Vector3{1.2f * time, 0, 0};
    };
    EXPECT_NEAR(toeAt(0).y, 0, 1e-3);
    // All within the first half of the cycle, when this foot is planted; at .75 it must be in the
    // air.
    for (const float time : {0.11f, 0.25f, 0.37f, 0.48f})
        EXPECT_LT(Distance(toeAt(time), toeAt(0)), 0.003f) << time;
    EXPECT_GT(toeAt(0.75f).y, 0.05f);
}

TEST_F(BakeTest, BothHandsHoldTheWeaponThroughout) {
    // The key turns the hips by 25 degrees and tilts the gun, which would carry both hands away if
    // the limbs weren't solved again over the whole clip. The left hand's target is given in the
    // gun's space, so it has to follow the gun.
    const Model model = Make(R"({skeleton: biped, clips: {aim: {
        pose: {Gun: {to: [.1, 1.2, .25], aim: 0}, LHand: {to: [0, 0, .15], in: Gun}},
        keys: {50%: {Hips: [0, 25, 0], Gun: {aim: -20}}}, events: {50%: {name: Mark, int: 7}}}}})");
    for (const float time : {0.0f, 0.2f, 0.5f}) {
        EXPECT_LT(Distance(Posed(model, time, "Gun").Translation(), {0.1f, 1.2f, 0.25f}), 1e-3);
        EXPECT_LT(Distance(Posed(model, time, "Gun").TransformPoint({0, 0, 0.15f}),
                           Posed(model, time, "LHand").Translation()),
                  1e-3);
    }
    EXPECT_LT(Distance(Posed(model, 0, "Gun").TransformVector(Vector3::Forward()), Vector3::Forward()), 1e-3);
    EXPECT_EQ(model.clips[0].events.at(0).intValue, 7);
}

TEST_F(BakeTest, OnlyWhatChangedIsBakedAgain) {
    Write("parts", "parts: {lid: [{box: 1}]}");
    Write("models", "models: {crate: {shapes: [{use: lid}]}, ball: {shapes: [{sphere: 1}]}}");
    // The names come sorted, not in the order they are written.
    EXPECT_THAT(Bake().baked, ElementsAre("ball", "crate"));
    EXPECT_THAT(Bake().baked, IsEmpty());
    Write("parts", "parts: {lid: [{box: 2}]}");
    // Only the part's file changed, so the crate is found through its use of `lid`, and the ball,
    // which doesn't use it, is left alone.
    EXPECT_THAT(Bake().baked, ElementsAre("crate"));
    Write("models", "models: {crate: {shapes: [{use: lid}]}}");
    Bake();
    // A model that is no longer defined loses its output too, or a stale file would stay behind.
    EXPECT_FALSE(Output("ball"));
}

TEST_F(BakeTest, ASimplerFormKeepsTheNodesAndSkinWithFewerFaces) {
    Write("figure", R"(models:
  figure:
    skeleton: biped
    simpler: .5
    clips: {wave: {keys: {50%: {RArm: [0, 0, 40]}}}}
    shapes:
      - {bone: [Hips, RThigh], sphere: .2, sides: 12, bands: 6}
      - {bone: RHand, box: .1, bevel: .02, name: Glove}
      - {bone: RArm, box: .2, bevel: .09}
      - {bone: Hips, box: .05, if: detail = 1}
  ground: {simpler: .5, shapes: [{terrain: 20, cell: 2}]})");
    EXPECT_THAT(Bake().baked, ElementsAre("figure", "figure_simple", "ground", "ground_simple"));
    const Model full = gltf::ReadModel("figure.glb", Output("figure").value_or(""));
    const Model simpler = gltf::ReadModel("figure_simple.glb", Output("figure_simple").value_or(""));
    // Equal names at equal indices, and equal joints, let the simpler form be driven by the full
    // model's pose; it carries no clips of its own.
    ASSERT_EQ(simpler.nodes.size(), full.nodes.size());
    for (std::size_t node = 0; node < full.nodes.size(); ++node)
        EXPECT_EQ(simpler.nodes[node].name, full.nodes[node].name);
    EXPECT_EQ(simpler.skins.at(0).joints, full.skins.at(0).joints);
    EXPECT_THAT(simpler.clips, IsEmpty());

    const auto triangles = [](const Model& model, std::string_view node) {
        return model.meshes.at(model.nodes.at(model.FindNode(node)).meshes.at(0)).TriangleCount();
    };
    // The sphere has a quarter of its faces, the softened glove is a plain box, the rounded box stays round and the
    // small box is left out.
    EXPECT_EQ(triangles(simpler, "Glove"), 12u);
    EXPECT_GT(triangles(full, "Glove"), 3 * triangles(simpler, "Glove"));
    // A sphere has sides * bands * 2 triangles less 2 per side, as the quads at the poles are
    // single triangles. That is 144 - 24 = 120 in full and 36 - 12 = 24 at half detail; the small
    // box adds 12, so the difference is 108. The rounded arm box is the same in both and drops
    // out.
    EXPECT_EQ(triangles(full, "Body") - triangles(simpler, "Body"), (12 * 6 * 2 - 12 * 2) - (6 * 3 * 2 - 6 * 2) + 12);

    const auto ground = [&](const std::string& name) {
        return gltf::ReadModel(name + ".glb", Output(name).value_or("")).meshes.at(0).TriangleCount();
    };
    // Half the detail doubles the cell in both directions, which leaves a quarter of the
    // triangles.
    EXPECT_EQ(ground("ground"), 4 * ground("ground_simple"));

    const std::pair<const char*, const char*> mistakes[] = {
        {"{bad: {simpler: 2, shapes: [{box: 1}]}}", "is a share of the detail"},
        {"{bad: {simpler: .5, shapes: [{box: 1}]}, bad_simple: {shapes: [{box: 1}]}}",
         "its simpler form would take the name"}};
    for (const auto& [models, problem] : mistakes) {
        Write("bad", fmt::format("\n{{models: {}}}", models));
        EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr(std::string("bad.yaml:2: ") + problem)));
    }
}

TEST_F(BakeTest, MistakesNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {{"{box: 1, color: mauve}", "there is no colour 'mauve'"},
                                                         {"{box: 1, bevle: 1}", "'bevle' means nothing"},
                                                         {"{box: w / 2}", "there is no variable 'w'"},
                                                         {"{box: 1 +}", "cannot work out"},
                                                         {"{box: 1, bone: Tail}", "there is no bone"},
                                                         {"{use: knot}", "a part uses itself"}};
    for (const auto& [item, problem] : cases) {
        // `knot` refers to itself in every case, but only the last one uses it. The others must
        // report just their own mistake, so a part is unfolded only where it is used.
        Write("bad", fmt::format("\n{{parts: {{knot: [{{use: knot}}]}}, models: {{bad: {{shapes: [{}]}}}}}}", item));
        EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr(std::string("bad.yaml:2: ") + problem)));
    }
}

/// Twenty characters with four animators each, all sampled, which is more than a match asks for.
TEST_F(BakeTest, ACrowdOfAnimatorsAllocatesNothing) {
    // The types must be known before the template is read, since its components are looked up by
    // name.
    RegisterModel(Types());
    RegisterRender(Types());
    RegisterAnimation(Types());
    const auto* dancer = ReadValue<const Template*>(ParseYaml(R"(
        model: scout
        Animator:
          controller:
            model: humanoid
            parameters: {x: 0.3, y: 0.6}
            layers:
              - states: {move: {blend: [x, y], motions: {0 0: idle, 0 1: jog, 1 0: jog, -1 0: jog, 0 -1: jog}}}
              - {mask: {include: [Spine]}, states: {hold: idle}}
              - {additive: true, mask: {include: [Spine]}, states: {aim: jog}}
              - states: {none: null})"),
                                                    ReadContext(GetAssets()));
    for (int i = 0; i < 80; ++i)
        Instantiate(*dancer);
    // One second of warm-up, so that what is allocated on first use falls outside the count.
    RunFrames(60);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CountAllocations([&] { RunFrames(300); }), 0u);
    // Dividing by 300 microseconds gives microseconds per frame over the 300 frames: 30 ms in all
    // is recorded as 100. The time is only noted, not checked.
    RecordProperty("microsecondsPerFrame",
                   static_cast<int>((std::chrono::steady_clock::now() - start) / std::chrono::microseconds(300)));
}

} // namespace
} // namespace bake
