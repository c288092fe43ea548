/*
 * Checks cameras, renderers, materials, lighting, particles, trails, draw batches and picture
 * decoding through the state they report, so no window or drawn image is needed. The tests on
 * RenderTest build objects from YAML text, change them or run frames by a chosen time, and read
 * the result back. The tests without a fixture call the draw list and the picture decoder
 * directly. The expected numbers follow from the sizes, rates and times written in each test, so a
 * change to one of these inputs means working out the expectations again.
 */
#ifdef STORMVALE_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/base/files.h"
#include "platform/device/folders.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/effects/ribbons.h"
#include "platform/render/graphics.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_cache.h"
#include "render_test.h"

// What holds without a display.
namespace platform {
namespace {

using testing::HasSubstr;

// The camera stands at y 2 and is turned by 90 degrees, so it looks along +x and has -z on its
// right. The point is then 10 in front, 5 up and 5 to the right. Both lenses show 10 units from
// centre to top edge at that depth, so 5 units are half of 360 pixels, or 180. The render scale
// must not alter this.
TEST_F(RenderTest, ScreenPointsRunFromTheBottomLeftAndLeadBackAlongARay) {
    for (const char* lens : {"{fieldOfView: 90, renderScale: 0.5}", "{orthographicSize: 10}"}) {
        const auto& camera =
            Make<Camera>(std::string("{position: [0, 2, 0], rotation: [0, 90, 0], Camera: ") + lens + "}");
        const Vector3 point{10, 7, -5};
        const Vector3 onScreen = camera.WorldToScreenPoint(point);
        EXPECT_LT(Distance(onScreen, {640 + 180, 360 + 180, 10}), 0.01f) << lens;
        // This point lies 3 behind the camera, and the sign of z is how a caller can tell.
        EXPECT_LT(camera.WorldToScreenPoint({-3, 0, 0}).z, 0);

        const Ray ray = camera.ScreenPointToRay(onScreen.XY());
        // The distance is measured from the ray's own origin, so the check holds wherever a lens
        // starts its rays.
        EXPECT_LT(Distance(ray.At(Distance(ray.origin, point)), point), 0.001f) << lens;
    }
}

// Visibility here depends on the renderer's bounds, its layer and an enabled camera, but not on
// whether the renderer itself is enabled.
TEST_F(RenderTest, VisibilityComesFromBoundsEvenForADisabledRenderer) {
    auto& camera = Make<Camera>("Camera: {fieldOfView: 90, cullingMask: {except: [NonVisible]}}");
    auto& cube = Make<MeshRenderer>("{position: [0, 0, 5], MeshRenderer: {mesh: 'builtin#cube', enabled: false}}");
    // With a field of view of 90 degrees the upper edge of the view runs along y = z. The first
    // place is behind the camera. At z 5 a centre at y 5.8 is already outside, but the cube's
    // bounds still reach into the view; at y 7 they no longer do.
    const std::pair<Vector3, bool> places[] = {{{0, 0, -5}, false}, {{0, 7, 5}, false}, {{0, 5.8f, 5}, true}};
    for (const auto& [position, isVisible] : places) {
        cube.Object().SetPosition(position);
        EXPECT_EQ(cube.IsVisible(), isVisible) << position.y;
    }

    cube.Object().SetLayer(LayerNamed("NonVisible"));
    EXPECT_FALSE(cube.IsVisible());
    // Back on a visible layer, the cube can be hidden only by the camera, which the last check
    // needs.
    cube.Object().SetLayer(0);
    camera.SetEnabled(false);
    EXPECT_FALSE(cube.IsVisible());
}

// The tag and the material come from the extras of the nodes in AddFigure, and must survive both
// the building of the objects and the cloning.
TEST_F(RenderTest, AModelBecomesObjectsAndACloneFollowsItsOwnBones) {
    AddFigure();
    GameObject& original = InstantiateYaml("model: figure");
    GameObject& clone = Instantiate(original);
    const auto& body = clone.FindChild("Body")->Require<SkinnedMeshRenderer>();
    EXPECT_EQ(clone.FindChild("Hips/Head")->Tag(), "Skull");
    EXPECT_EQ(body.SharedMaterial().Name(), "glowing");
    EXPECT_FALSE(body.NeedsPose());

    // Body is not a child of Hips, so only the skin can carry it along. The cube hangs on Head,
    // whose bind matrix takes away the 1 m that Head stands above Hips; the cube is therefore
    // centred on Hips and moves to x 30. The original has bones of its own and stays behind.
    clone.FindChild("Hips")->SetPosition({30, 0, 0});
    EXPECT_TRUE(body.WorldBounds().Contains({30, 0, 0}));
    EXPECT_FALSE(original.FindInDescendants<Renderer>()->WorldBounds().Contains({30, 0, 0}));
}

TEST_F(RenderTest, WithoutDrawingASimplerFormIsNamedButNeverLoaded) {
    AddFigure();
    // A simpler form that fails as it loads: instantiating and running must not load it, even at a quality that would
    // draw it.
    GetAssets().Define<Model>("figure_simple: {shapes: [pyramid]}");
    Service<Graphics>().quality.simplerModels = true;
    const GameObject& figure = Instantiate(InstantiateYaml("model: figure"));
    RunFrame();
    const auto& body = figure.FindChild("Body")->Require<SkinnedMeshRenderer>();
    // The simpler form is asked for but not loaded, so the full mesh stands in for it.
    EXPECT_EQ(body.DrawnMesh(true), body.SharedMesh());
    // Loading the deferred meshes by force fails, which proves that the simpler form was
    // registered and that nothing before this line had loaded it.
    EXPECT_THAT([&] { GetAssets().LoadDeferred<Mesh>(); },
                testing::ThrowsMessage<DataError>(HasSubstr("in models 'figure_simple'")));
}

TEST_F(RenderTest, AMaterialCopyChangesOnlyItsRendererAndMayDieFirst) {
    auto& box = Make<MeshRenderer>("MeshRenderer: {material: loot_overlay}");
    const Material& shared = box.SharedMaterial();
    // From here on SharedMaterial gives the renderer's own copy, which is why the reference to the
    // original was taken before.
    box.OwnMaterial().SetFloat("_UseOverlay", 0);
    EXPECT_EQ(box.SharedMaterial().GetFloat("_UseOverlay"), 0);
    EXPECT_EQ(shared.GetFloat("_UseOverlay"), 1);

    // The temporary copy is destroyed at the end of this statement, while the renderer has just
    // been given it. The renderer must then fall back to the material from which the copy was
    // made.
    box.SetMaterial(std::make_unique<Material>(shared).get());
    EXPECT_EQ(&box.SharedMaterial(), &shared);
}

// The environment added last wins, and when it is switched off the earlier one counts again
// without being set anew.
TEST_F(RenderTest, ALevelsLightingHoldsOnlyWhileItIsThere) {
    InstantiateYaml("Environment: {sunYaw: 1}");
    GameObject& level = InstantiateYaml("Environment: {sunYaw: 2}");
    EXPECT_EQ(Service<Graphics>().CurrentLighting().sunYaw, 2);
    level.SetActive(false);
    EXPECT_EQ(Service<Graphics>().CurrentLighting().sunYaw, 1);
}

// The child starts its particle at 0.5 s and keeps it for 1 s, so the whole effect ends at 1.5 s.
// The frames reach 0.2, 1.4 and 1.6 s, which puts the last two checks on either side of that end.
TEST_F(RenderTest, AnEffectLivesUntilTheLastParticleOfItsChildrenDies) {
    auto& effect = Make<ParticleSystem>(R"(
ParticleSystem: {burst: 5, lifetime: 0.1, playOnEnable: false}
children:
  Smoke: {ParticleSystem: {delay: 0.5, burst: 1, lifetime: 1, playOnEnable: false}})");
    EXPECT_FALSE(effect.IsAlive());
    effect.Play();
    EXPECT_TRUE(effect.IsAlive());
    RunFrame(0.2);
    EXPECT_EQ(effect.ParticleCount(), 5) << "a burst shows even if the frame outlasts it";
    RunSeconds(1.2);
    EXPECT_TRUE(effect.IsAlive());
    RunSeconds(0.2);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(RenderTest, ALoopHoldsItsRateAtAnyFrameLengthAndRunsOutWhenStopped) {
    // Copied before the effect exists, so that the comparison below covers its creation and
    // prewarming too.
    const Random before = Rng();
    auto& effect =
        Make<ParticleSystem>("ParticleSystem: {loop: true, prewarm: true, duration: 0.3, rate: 20, lifetime: 1}");
    // A rate of 20 a second and a lifetime of 1 s keep 20 particles alive, from the first frame
    // because of the prewarming. At 0.004 s a frame owes only 0.08 of a particle, so fractions
    // must carry over; at 0.3 s one frame spans a whole loop.
    for (const double frame : {0.004, 0.3}) {
        for (int i = 0; i < 100; ++i) {
            RunFrame(frame);
            ASSERT_NEAR(effect.ParticleCount(), 20, 1);
        }
    }
    EXPECT_EQ(CountAllocations([&] { RunFrames(100); }), 0);
    // Equal next bits mean that the effect drew no number from the generator behind Rng().
    EXPECT_EQ(Random(before).NextBits(), Rng().NextBits());

    effect.StopEmitting();
    RunSeconds(0.5);
    // Half of the 1 s lifetime has passed without new particles, so about half of the 20 are left.
    EXPECT_NEAR(effect.ParticleCount(), 10, 1);
    effect.Clear();
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(RenderTest, ATrailIsAsLongAsTheWayOfItsLastMoments) {
    auto& trail = Make<TrailRenderer>("TrailRenderer: {time: 0.1}");
    RunFrame();
    for (int frame = 1; frame <= 30; ++frame) {
        trail.Object().SetPosition({float(frame), 0, 0});
        RunFrame();
    }
    // At 60 frames a second 0.1 s is six frames, and the object moves 1 a frame, so the tail is at
    // 30 - 6 = 24.
    EXPECT_NEAR(trail.Points().front().x, 24, 0.01f);
    EXPECT_EQ(trail.Points().back().x, 30);

    trail.Object().SetPosition({-50, 0, 0});
    // Clearing comes after the jump; otherwise the trail would stretch from x 30 to the new place
    // and its bounds would fail the check.
    trail.Clear();
    RunFrame();
    EXPECT_LT(trail.WorldBounds().Max().x, -49);
}

TEST(DrawListTest, ShapesShareABatchUnlessThatWouldChangeThePicture) {
    const Paint plain;
    const Paint glow{.additive = true};
    DrawList list;
    list.Reset({100, 100});
    // Each glow lies over the plain rectangle of its own column and touches no other. Later plain
    // rectangles can therefore join the first batch without changing what covers what. Three
    // visible ones with 6 indices each make 18; the one at x 500 is outside the 100 wide list.
    for (const float x : {0.0f, 20.0f, 40.0f, 500.0f}) {
        list.AddRect(plain, {x, 0, 10, 10}, {});
        list.AddRect(glow, {x, 0, 5, 5}, {});
    }
    ASSERT_EQ(list.Batches().size(), 2);
    EXPECT_EQ(list.Batches()[0].indices.size(), 3 * 6) << "the one off screen is dropped";

    // This one overlaps the glow at x 0. In the first batch it would be drawn beneath that glow,
    // so it has to open a third.
    list.AddRect(plain, {2, 2, 10, 10}, {});
    EXPECT_EQ(list.Batches().size(), 3);
}

TEST(PixelsTest, ADamagedPictureIsAClearError) {
#ifdef STORMVALE_SANITIZE
    const __lsan::ScopedDisabler libraryLeak; // SDL_image loses 16 bytes on an SVG without a size.
#endif
    // The inputs are an empty one, one that is no picture, a PNG cut off after its signature and
    // an SVG without area.
    for (const std::string_view bytes :
         {"", "plain text", "\x89PNG\r\n\x1a\n cut off", "<svg width='0' height='0'></svg>"})
        EXPECT_THROW(DecodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), PictureError)
            << bytes;
    EXPECT_THAT([] { LoadPicture("nowhere.png"); }, testing::ThrowsMessage<PictureError>(HasSubstr("nowhere.png")));
}

TEST(Picture, AnSvgGradientSpansItsShapeHoweverItsEndIsWritten) {
    for (const std::string end :
         {"x2='0' y2='1'", "x2='0' y2='100%'", "x2='0' y2='64' gradientUnits='userSpaceOnUse'"}) {
        const std::string svg = "<svg width='8' height='64'><linearGradient id='g' " + end +
                                "><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
                                "</linearGradient><rect width='8' height='64' fill='url(#g)'/></svg>";
        const Pixels pixels = DecodePicture({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
        // Half-way down a black to white gradient is mid grey. The end is written as a fraction,
        // as a percentage and in the units of the 64 high shape, and all three must mean the same.
        EXPECT_NEAR(pixels.bytes[pixels.OffsetOf(4, 32)], 128, 8) << end;
    }
}

// Each size of each picture is drawn once; a later start reads it back, and a damaged entry is drawn again.
TEST_F(RenderTest, AnSvgIsRasterisedOnceForEachContentAndSize) {
    const TemporaryFolder folder;
    // The cache now writes below this folder, so the entries counted are those of this test.
    InstallService<Folders>(Folders(folder.Path()));
    const auto decode = [](std::string_view svg, float scale) {
        return DecodePictureCached({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()}, scale);
    };
    const auto entries = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (entry.path().extension() == ".rgba")
                found.push_back(entry.path());
        return found;
    };
    const std::string red = "<svg width='8' height='4'><rect width='8' height='4' fill='#f00'/></svg>";
    const std::string blue = "<svg width='8' height='4'><rect width='8' height='4' fill='#00f'/></svg>";

    const Pixels first = decode(red, 1);
    EXPECT_EQ(decode(red, 1).bytes, first.bytes);
    EXPECT_EQ(entries().size(), 1u);
    EXPECT_EQ(decode(red, 2).width, 16);
    EXPECT_EQ(decode(blue, 1).bytes[2], 255);
    // Red at scale 1, red at scale 2 and blue at scale 1; the repeated red at scale 1 added none.
    EXPECT_EQ(entries().size(), 3u);

    // Five bytes cannot hold the 8 by 4 picture, so the entry must be recognised as damaged and
    // not be returned as pixels.
    for (const std::filesystem::path& entry : entries())
        std::filesystem::resize_file(entry, 5);
    EXPECT_EQ(decode(red, 1).bytes, first.bytes);
}

} // namespace
} // namespace platform
