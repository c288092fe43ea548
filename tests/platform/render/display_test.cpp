/*
 * Checks what the renderer draws by rendering small scenes offscreen and reading single pixels
 * back. The fixture installs a display of 100 by 100 pixels and a red material, and its helpers
 * place a camera and cubes so that world positions fall on known pixels. Reading a pixel draws a
 * whole new frame, so a change made between two reads shows in the second, and the statistics read
 * afterwards are those of the latest frame. Overlay tests register a callback that fills a draw
 * list while a frame is drawn.
 */
#include "platform/render/display.h"

#include <fmt/core.h>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "render_test.h"

namespace platform {
namespace {

constexpr Color k_red{1, 0, 0};
constexpr Color k_green{0, 1, 0};
constexpr Color k_blue{0, 0, 1};

// A failure prints the expected and the found colour as hex.
MATCHER_P(Shows, color, color.ToHex()) {
    *result_listener << arg.ToHex();
    // The distance is taken over red, green and blue together, alpha left out: with the other two
    // exact, one channel may be off by 10 of 255 (0.039) but not by 11 (0.043).
    return Vector3{arg.r - color.r, arg.g - color.g, arg.b - color.b}.Length() < 0.04f;
}

/// A picture of 100 by 100 pixels.
class DisplayTest : public RenderTest {
protected:
    DisplayTest() : m_display(InstallService<Display>(DisplayOptions{.width = 100, .height = 100, .offscreen = true})) {
        GetAssets().Define<Material>("red: {base: glowing, properties: {_Color: '#f00'}}");
    }

    /// Shows ten pixels a metre around the origin, on blue.
    Camera& AddFlatCamera() {
        // With the centre at pixel 50, a point (x, y) lands on pixel (50 + 10x, 50 + 10y): a cube
        // at (3, -3) is read at (80, 20).
        return Make<Camera>(
            "{position: [0, 0, -10], Camera: {orthographicSize: 5, background: Color, backgroundColor: '#00f'}}");
    }

    MeshRenderer& AddRedCube(Vector3 at) {
        return Make<MeshRenderer>(fmt::format(
            "{{position: [{}, {}, {}], MeshRenderer: {{mesh: 'builtin#cube', material: red}}}}", at.x, at.y, at.z));
    }

    template <typename Fill>
    void SetOverlay(Fill fill) {
        // The fill runs later, whenever a frame is drawn, so whatever it captures by reference
        // must still be alive at each read.
        Service<Graphics>().OnDrawOverlay.Add(this, fill);
    }

    /// Draws a frame and reads it, from the bottom left.
    Color At(int x, int y) {
        const Pixels pixels = m_display.Screenshot();
        // Rows are stored from the top, so y is turned over: y = 0 reads row 99.
        const std::uint8_t* bytes = &pixels.bytes[pixels.OffsetOf(x, pixels.height - 1 - y)];
        return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f};
    }

    Display& m_display;
};

TEST_F(DisplayTest, WarmUpCompilesEveryMaterialInSlices) {
    Service<Graphics>().globals.SetKeyword("STOHASTIC_ON", true);
    Service<Graphics>().globals.SetKeyword("COMMON_LUTS", true);
    // A small budget must leave work over yet make some progress; the larger one then finishes
    // from there.
    EXPECT_FALSE(m_display.WarmUpShaders(10));
    EXPECT_GT(m_display.WarmUpProgress(), 0);
    EXPECT_TRUE(m_display.WarmUpShaders(1000));
}

TEST_F(DisplayTest, StillMeshesShareDrawCallsYetChangeInTheSameFrame) {
    AddFlatCamera();
    // These cubes lie behind one another at pixel (60, 60), which must still be red after the
    // other four have changed.
    for (int i = 0; i < 200; ++i)
        AddRedCube({1, 1, float(i) / 10});
    MeshRenderer& moved = AddRedCube({3, 3, 0});
    MeshRenderer& hidden = AddRedCube({3, -3, 0});
    MeshRenderer& destroyed = AddRedCube({1, -3, 0});
    MeshRenderer& repainted = AddRedCube({1, 3, 0});
    EXPECT_THAT(At(80, 80), Shows(k_red));
    EXPECT_EQ(m_display.Statistics().drawCalls, 1);

    moved.Object().SetPosition({-3, 3, 0});
    EXPECT_THAT(At(80, 80), Shows(k_blue));
    EXPECT_THAT(At(20, 80), Shows(k_red));
    hidden.SetEnabled(false);
    EXPECT_THAT(At(80, 20), Shows(k_blue));
    destroyed.Object().Destroy();
    RunFrame();
    EXPECT_THAT(At(60, 20), Shows(k_blue));
    // Only this cube may turn green: the others keep the shared red material, as the last check
    // shows.
    repainted.OwnMaterial().SetColor("_Color", k_green);
    EXPECT_THAT(At(60, 80), Shows(k_green));
    EXPECT_THAT(At(60, 60), Shows(k_red));
}

TEST_F(DisplayTest, ModelsDrawTheirSimplerFormsWhereTheQualityAsksForThem) {
    AddFlatCamera();
    AddFigure();
    AddFigure("figure_simple", 4);
    for (const auto& [name, triangles] : {std::pair("block", 12), {"block_simple", 6}, {"plain", 12}}) {
        auto model = std::make_unique<Model>();
        Mesh& mesh = model->meshes.emplace_back(MakeCube());
        mesh.SetName("Body");
        // Cutting the index list to three per triangle gives each form its own count, so the
        // totals below tell which form was drawn.
        mesh.indices.resize(std::size_t(triangles) * 3);
        model->nodes = {{.name = "Body", .meshes{0}}};
        GetAssets().Add(name, std::move(model));
    }
    InstantiateYaml("model: figure");
    InstantiateYaml("{position: [2, 0, 0], model: block}");
    InstantiateYaml("{position: [2, 2, 0], model: plain}");
    const auto triangles = [&] {
        m_display.DrawFrame();
        return m_display.Statistics().triangles;
    };
    EXPECT_EQ(triangles(), 36);

    Quality& quality = Service<Graphics>().quality;
    quality.simplerModels = true;
    EXPECT_EQ(triangles(), 4 + 6 + 12);
    // Made after the simpler forms were loaded, it has its own at once.
    InstantiateYaml("{position: [-2, 0, 0], model: figure}");
    EXPECT_EQ(triangles(), 4 + 4 + 6 + 12);
    // The block waits apart until it has rested, then joins the plain one again in its simpler form.
    for (int frame = 0; frame < 150; ++frame)
        m_display.DrawFrame();
    EXPECT_EQ(triangles(), 4 + 4 + 6 + 12);
    // One call for each of the two figures, and one shared by the block and the plain model.
    EXPECT_EQ(m_display.Statistics().drawCalls, 3);
    quality.simplerModels = false;
    // Two figures, the block and the plain model, at 12 triangles each again.
    EXPECT_EQ(triangles(), 48);
}

TEST_F(DisplayTest, ABodyFollowsItsBonesFadesAndDissolves) {
    AddFlatCamera();
    AddFigure();
    GameObject& figure = InstantiateYaml("model: figure");
    auto& body = *figure.FindInDescendants<SkinnedMeshRenderer>();
    figure.FindChild("Head")->SetPosition({3, 1, 0});
    EXPECT_THAT(At(50, 50), Shows(k_blue));
    EXPECT_THAT(At(80, 50), Shows(Color::White()));
    EXPECT_TRUE(body.NeedsPose());

    Material& material = body.OwnMaterial();
    material.SetFloat("_Alpha", 0.5f);
    // White at half alpha over blue: red and green come to 0.5, blue stays 1.
    EXPECT_THAT(At(80, 50), Shows(Color{0.5f, 0.5f, 1}));
    material.SetKeyword("DISSOLVED", true);
    material.SetFloat("_DissProgress", 1);
    EXPECT_THAT(At(80, 50), Shows(k_blue));
}

TEST_F(DisplayTest, TheSunCastsShadowsUnlessTheyAreOff) {
    InstantiateYaml(R"(
Environment: {sunPitch: 45, sunYaw: 90}
children:
  Camera: {position: [0, 20, 0], rotation: [90, 0, 0], Camera: {orthographicSize: 5}}
  Ground: {scale: [20, 0.1, 20], MeshRenderer: {mesh: 'builtin#cube'}}
  Box: {position: [0, 3, 0], MeshRenderer: {mesh: 'builtin#cube'}})");
    const Color sunlit = At(20, 50);
    for (const ShadowQuality quality : EnumValues<ShadowQuality>()) {
        Service<Graphics>().quality.shadows = quality;
        EXPECT_THAT(At(20, 50), Shows(sunlit));
        // The box is 3 metres up and the sun at 45 degrees, so its shadow falls about 3 metres
        // aside, at pixel 80; pixel 20 lies on the other side and stays lit.
        EXPECT_EQ(At(80, 50).r < sunlit.r - 0.2f, quality != ShadowQuality::Off);
    }
}

TEST_F(DisplayTest, ThePictureStaysInPlaceThroughEveryFinish) {
    Camera& camera = AddFlatCamera();
    AddRedCube({3, 3, 0});
    camera.fxaa = true;
    Service<Graphics>().quality = {.renderScale = 0.5f, .msaaSamples = 8};
    EXPECT_THAT(At(80, 80), Shows(k_red));
    // The cube is in the upper half only, so a picture turned upside down by a finishing pass
    // would show red here.
    EXPECT_THAT(At(80, 20), Shows(k_blue));

    const RenderTexture texture(64, 64);
    camera.target = &texture;
    SetOverlay([&](DrawList& list) { list.AddRect({&texture}, {0, 0, 100, 100}, {}); });
    EXPECT_THAT(At(80, 80), Shows(k_red));
    EXPECT_THAT(At(80, 20), Shows(k_blue));
}

TEST_F(DisplayTest, TheOverlayShowsWritesToATextureWithinItsRoundedClip) {
    Texture atlas(Pixels::Blank(1, 2), {.mipmaps = false});
    SetOverlay([&](DrawList& list) {
        list.AddRect({}, {0, 0, 100, 100}, k_blue);
        list.PushClip({0, 0, 80, 100}, 20);
        list.AddRect({&atlas}, {0, 0, 100, 100}, {});
    });
    EXPECT_THAT(At(50, 90), Shows(k_blue));
    atlas.Write(0, 0, {1, 1, PixelFormat::Rgba, {0, 255, 0, 255}});
    EXPECT_THAT(At(50, 90), Shows(k_green));
    // In turn: the atlas's lower row, still blank; right of the clip's 80 pixels; and inside the
    // clip's rectangle but cut off by its corner, being about 25 pixels from the centre of a
    // rounding of radius 20.
    for (const auto& [x, y] : {std::pair{50, 10}, {90, 90}, {2, 98}})
        EXPECT_THAT(At(x, y), Shows(k_blue)) << x << ", " << y;
}

TEST_F(DisplayTest, AModelInAMenuKeepsItsPlaceInTheOrderAndLeavesTheWorld) {
    AddFlatCamera();
    GameObject& model = AddRedCube({3, 3, 0}).Object();
    SetOverlay([&](DrawList& list) {
        list.AddRect({}, {0, 0, 60, 60}, Color::White());
        list.PushClip({0, 0, 40, 100});
        // The pose maps the cube's 3 to 3 * 40 - 90 = 30, so it is centred on (30, 30) and 40
        // wide, reaching from 10 to 50; the clip cuts it at 40, which leaves white at 45.
        list.AddObjects(model, Matrix4::FromPose({-90, -90, 0}, {}, Vector3::One() * 40), 1, LayerMask::All());
        list.PopClip();
        list.AddRect({}, {0, 0, 60, 20}, k_green);
    });
    EXPECT_THAT(At(30, 30), Shows(k_red));
    EXPECT_THAT(At(45, 30), Shows(Color::White()));
    EXPECT_THAT(At(30, 15), Shows(k_green));
    // The cube would be red here if the camera still drew it in the world.
    EXPECT_THAT(At(80, 80), Shows(k_blue));
}

TEST_F(DisplayTest, APortraitFramesItsSubjectOnNothingAndIsDrawnOnce) {
    GetAssets().Define<Texture>("card: {of: {MeshRenderer: {mesh: 'builtin#sphere', material: red}}, size: [64, 64]}");
    SetOverlay([](DrawList& list) {
        list.AddRect({}, {0, 0, 100, 100}, k_blue);
        list.AddRect({&RequireAsset<Texture>("card")}, {0, 0, 100, 100}, {});
    });
    EXPECT_THAT(At(50, 70), Shows(k_red));
    EXPECT_THAT(At(5, 5), Shows(k_blue));
    // This is the second frame read, and only the overlay's two rectangles are left to draw: the
    // portrait is not rendered again.
    EXPECT_EQ(m_display.Statistics().drawCalls, 2);
}

} // namespace
} // namespace platform
