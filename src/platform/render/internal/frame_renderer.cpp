/*
 * Puts one frame of the window together, and asks for shader variants ahead of time. The overlay
 * is recorded first but drawn last, because its list names the portraits to draw and the renderers
 * that the cameras must leave out. Each view becomes a Shot, which is drawn straight to the window
 * when nothing has to be done to it afterwards, and otherwise goes through DrawApart and the post
 * pass. Warm-up stands apart from this and spreads its list of variants over many calls.
 */
#include "platform/render/internal/frame_renderer.h"

#include "platform/render/portrait.h"
#include "platform/scene/world.h"

namespace platform::gl {
namespace {

/// At full detail a mesh is left out once its radius is below this share of half the picture's height.
constexpr float k_smallestShareOfPicture = 0.005f;
// Holds the product of the camera's and the quality's scale up: 0.2 times 0.25 would be 0.05 but
// becomes 0.1, so a region 800 pixels wide is still drawn 80 wide.
constexpr float k_smallestRenderScale = 0.1f;
/// The shadowed ball's radius, as a share of the shadow distance. It reaches a little behind the camera.
constexpr float k_shadowRadiusShare = 0.58f;
/// From above this height the ground is far away, so shadows give up sharpness to reach it.
constexpr float k_skyHeight = 40;
// The radius grows along with the distance: 100 and 58 become 350 and 203.
constexpr float k_shadowStretchInSky = 3.5f;
// A portrait of 128 by 128 is drawn at 256 by 256. This stands in for multisampling, as portraits
// are drawn with 0 samples.
constexpr int k_portraitOversampling = 2;

/// Around the meshes; a sea or a glow would dwarf them.
Bounds BoundsOfMeshes(std::span<Renderer* const> renderers) {
    // Starts empty, not as a default Bounds, which would pull its own place into the result.
    std::optional<Bounds> all;
    for (const Renderer* renderer : renderers) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            // The qualified name calls MeshRenderer's own version even where a derived class
            // overrides it.
            const Bounds bounds = mesh->MeshRenderer::WorldBounds();
            (all ? *all : all.emplace(bounds)).Encapsulate(bounds);
        }
    }
    return all.value_or(Bounds());
}

// A viewport is given in shares of the window: 0.5 to 1 across a width of 1280 covers pixels 640
// to 1280.
Region PixelsOf(const Rect& viewport, Extent size) {
    const Vector2 scale{float(size.width), float(size.height)};
    return Region::Of(Rect::FromMinMax(Scale(viewport.Min(), scale), Scale(viewport.Max(), scale)));
}

// Null both without an effect and with a disabled one, so that neither keeps a camera from drawing
// straight to the window.
const ScreenEffectPreset* EffectOf(const Camera& camera) {
    const auto* effect = camera.Object().Find<ScreenEffect>();
    return effect && effect->IsEnabled() ? effect->preset : nullptr;
}

void BindWindow(Region region) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    region.SetAsViewport();
}

} // namespace

// Members are built in the order the class declares them, so m_gpu exists before the passes that
// are handed it.
FrameRenderer::FrameRenderer(Graphics& graphics)
    : m_graphics(graphics),
      m_gpu(graphics, ShaderFolder()),
      m_scene(m_gpu),
      m_post(m_gpu),
      m_overlay(m_gpu, m_scene, m_post) {}

void FrameRenderer::Draw(Extent windowSize) {
    // Only a drawn frame needs the simpler forms of models: a game that never draws one never holds them.
    if (m_graphics.quality.simplerModels)
        World::Get().GetAssets().LoadDeferred<Mesh>();
    // Comes before the portraits, so that their draw calls count towards this frame's statistics.
    m_gpu.BeginFrame();
    m_scene.SetTime(Time::Now());
    m_drawList.Reset({float(windowSize.width), float(windowSize.height)});
    m_graphics.OnDrawOverlay(m_drawList);

    // A portrait that the texture cache already holds is skipped. The others are drawn now, before
    // the overlay needs them.
    for (const DrawList::Batch& batch : m_drawList.Batches())
        if (const auto* portrait = dynamic_cast<const Portrait*>(batch.paint.texture);
            portrait && !m_gpu.textures.Holds(*portrait))
            RunLogged("A portrait", [&] { DrawPortrait(*portrait); });

    GatherRenderers();
    DrawCameras(windowSize);
    m_overlay.Draw(m_drawList, windowSize);
    BindWindow(Region::All(windowSize));
}

// Needs this frame's draw list to be filled already, as the claims are read from it.
void FrameRenderer::GatherRenderers() {
    m_claimedRenderers.assign(m_drawList.ClaimedRenderers().begin(), m_drawList.ClaimedRenderers().end());
    // Ordered by address, which means nothing for drawing but is what the binary search below
    // requires.
    std::ranges::sort(m_claimedRenderers);
    m_looseRenderers.clear();
    for (Renderer* renderer : m_graphics.Renderers())
        if (!std::ranges::binary_search(m_claimedRenderers, renderer))
            m_looseRenderers.push_back(renderer);
    m_batches.Absorb(m_looseRenderers, m_graphics.quality);
}

void FrameRenderer::DrawCameras(Extent windowSize) {
    // The whole window is cleared first, so parts that no camera covers come out black and a
    // camera that keeps its background has a defined picture to draw over.
    BindWindow(Region::All(windowSize));
    Gpu::Clear(Color::Black());

    // Without this the picture of an ended camera would stay on the graphics card.
    std::erase_if(m_cameraPictures, [](const auto& entry) { return entry.first.HasEnded(); });
    m_cameras.assign(m_graphics.Cameras().begin(), m_graphics.Cameras().end());
    // Higher depths are drawn later, over the lower ones, and equal depths keep their order:
    // depths 1, 0, 1 are drawn as second, first, third.
    std::ranges::stable_sort(m_cameras, {}, &Camera::depth);
    for (const Camera* camera : m_cameras)
        DrawCamera(*camera, windowSize);
}

void FrameRenderer::DrawCamera(const Camera& camera, Extent windowSize) {
    const Region region = camera.target ? Region::Of(camera.PixelRect()) : PixelsOf(camera.viewport, windowSize);
    const bool keeps = camera.background == Background::Keep;
    // An empty region has nothing to draw to. A camera without layers can be skipped only if it
    // keeps the background, since any other still has to put its background there.
    if (region.width < 1 || region.height < 1 || (keeps && camera.cullingMask == LayerMask()))
        return;

    const Quality& quality = m_graphics.quality;
    // Capped at 1, so scaling can only lower the resolution. Sizes are rounded up: 1281 pixels at
    // 0.5 become 641, and a single pixel never becomes none.
    const float scale = Clamp(camera.renderScale * quality.renderScale, k_smallestRenderScale, 1);
    const Shot shot = ShotOf(camera, {CeilToInt(float(region.width) * scale), CeilToInt(float(region.height) * scale)});
    const PostPass::Finish finish{.fxaa = camera.fxaa, .effect = EffectOf(camera), .time = Time::Now(), .blend = keeps};

    // A lower render scale or a viewport over part of the window makes the sizes differ, so such
    // cameras take the path through a picture.
    const bool drawsStraightToWindow =
        !camera.target && shot.size == windowSize && quality.msaaSamples == 0 && !finish.fxaa && !finish.effect;
    if (drawsStraightToWindow) {
        // Prepared before the window is bound, as DrawApart does with its picture, so whatever
        // Prepare binds cannot end up as the target.
        m_scene.Prepare(shot);
        BindWindow(region);
        // Without a colour only the depth is cleared, so a kept background still shows what
        // earlier cameras drew.
        Gpu::Clear(camera.background == Background::Color ? std::optional(camera.backgroundColor) : std::nullopt);
        m_scene.Draw(shot);
        return;
    }

    // A kept background starts out transparent, and the finish then blends the picture over the
    // window. The slot belongs to this camera and lasts between frames.
    const RenderTarget& picture = DrawApart(shot, keeps ? Color::Clear() : camera.backgroundColor, quality.msaaSamples,
                                            m_cameraPictures[camera.GetLife()]);
    if (camera.target) {
        m_post.Store(picture, finish, *camera.target);
    } else {
        BindWindow(region);
        m_post.Show(picture, finish);
    }
}

Shot FrameRenderer::ShotOf(const Camera& camera, Extent size) const {
    const Quality& quality = m_graphics.quality;
    const View view = camera.CurrentView();
    const bool isPerspective = camera.orthographicSize <= 0;
    // Half the picture's height at distance 1. It is 0 for an orthographic camera, which turns off
    // leaving out small meshes. With a field of view of 60 it is 0.577, so the smallest detail is
    // 0.0029 and a mesh 100 away goes below a radius of 0.29. Each step of detail reduction
    // doubles that.
    const float slope = isPerspective ? std::tan(camera.fieldOfView / 2 * k_degreesToRadians) : 0;
    const float smallestDetail = std::ldexp(k_smallestShareOfPicture * slope, quality.detailReduction);
    // Only a camera that shows the sky is outdoors; the others show a few things over a backdrop.
    const bool hasSky = camera.background == Background::Sky;
    const float shadowDistance = quality.shadowDistance * (view.eye.y > k_skyHeight ? k_shadowStretchInSky : 1);
    // For a distance of 100 the radius is 58 and the centre lies 42 ahead, so the ball reaches
    // from 16 behind the eye to 100 in front.
    const float shadowRadius = shadowDistance * k_shadowRadiusShare;
    return {
        .view = view,
        .contents{m_looseRenderers, &m_batches, camera.cullingMask, smallestDetail, view.eye, quality.simplerModels},
        .lighting = m_graphics.CurrentLighting(),
        .size = size,
        .hasSky = hasSky,
        .shadowCentre = view.eye + view.Forward() * (shadowDistance - shadowRadius),
        .shadowRadius = hasSky && quality.shadows != ShadowQuality::Off ? shadowRadius : 0,
        .lights = m_graphics.Lights()};
}

void FrameRenderer::DrawPortrait(const Portrait& portrait) {
    GameObject& subject = portrait.Stage();
    // Asked for before the drawing, so that a failure there cannot leave the stage behind. The
    // lines below still use the subject and count on it staying usable until they are done.
    subject.Destroy();
    std::vector<Renderer*> renderers;
    CollectRenderers(subject, renderers);
    const Bounds bounds = BoundsOfMeshes(renderers);

    // Only the renderers are given: no batches, all layers, and a smallest detail of 0, so no mesh
    // is left out for its size.
    Shot shot{.view = portrait.ViewOf(bounds),
              .contents{renderers},
              .size{portrait.Width() * k_portraitOversampling, portrait.Height() * k_portraitOversampling}};
    if (portrait.IsLevel()) {
        const auto* environment = subject.FindInDescendants<Environment>();
        shot.lighting = environment ? environment->lighting : Lighting();
        shot.hasSky = true;
        shot.shadowCentre = bounds.center;
        // Covers the whole level whatever the quality's shadow distance: extents of 3, 4 and 12
        // give 13.
        shot.shadowRadius = bounds.extents.Length();
    } else {
        // Turns the sun with the view, so every subject is lit from the same side of its picture.
        shot.lighting.sunYaw += shot.view.rotation.EulerAngles().y;
    }
    // A slot of its own, released on return, as a portrait's picture is not needed again once
    // stored.
    std::optional<RenderTarget> picture;
    m_post.Store(DrawApart(shot, Color::Clear(), 0, picture), {}, portrait);
}

// The result lives in the slot, so it is valid only as long as the slot is neither refilled nor
// destroyed.
const RenderTarget& FrameRenderer::DrawApart(const Shot& shot, Color background, int samples,
                                             std::optional<RenderTarget>& slot) {
    m_scene.Prepare(shot);
    const RenderTarget& picture = RenderTarget::Ensure(slot, {.size = shot.size, .samples = samples});
    picture.Bind();
    Gpu::Clear(background);
    m_scene.Draw(shot);
    picture.Resolve(Region::All(shot.size));
    return picture;
}

void FrameRenderer::WarmUp(int count) {
    // The list is made once, from the quality and materials of the first call. Later changes to
    // them do not alter it.
    if (m_variantsToWarm.empty())
        m_variantsToWarm = CommonVariants();
    // With 30 variants and a count of 4, seven calls take 28, the eighth takes the last 2, and
    // further calls do nothing.
    for (; count > 0 && m_warmedCount < m_variantsToWarm.size(); --count)
        m_gpu.shaders.Use(m_variantsToWarm[m_warmedCount++]);
}

float FrameRenderer::WarmUpProgress() const {
    // The list is empty until the first WarmUp, and the check avoids dividing by zero then.
    return m_variantsToWarm.empty() ? 0 : float(m_warmedCount) / float(m_variantsToWarm.size());
}

std::vector<Variant> FrameRenderer::CommonVariants() const {
    const bool hasShadows = m_graphics.quality.shadows != ShadowQuality::Off;
    std::vector<Variant> variants{Variant("sky"),
                                  Variant("blur"),
                                  Variant("height"),
                                  Variant("depth"),
                                  Variant("outline").With("SKINNED"),
                                  Variant("depth").With("SKINNED"),
                                  Variant("depth").With("SKINNED").With("DISSOLVED")};
    for (const bool fxaa : {false, true})
        for (const bool effect : {false, true})
            variants.push_back(Variant("post").With("FXAA", fxaa).With("SCREEN_EFFECT", effect));
    for (const std::string& name : World::Get().GetAssets().Names<Material>())
        variants.push_back(m_scene.SurfaceVariant(RequireAsset<Material>(name), false, hasShadows));

    // What a character's body goes through in a match, with and without its team's outline.
    const std::vector<std::string_view> bodyStates[] = {{}, {"USE_RIM_LIGHT"}, {"DISSOLVED", "DISSOLVE_EDGE_COLOR"}};
    for (const bool outlined : {false, true}) {
        for (const auto& keywords : bodyStates) {
            // A new material for each state, so that the keywords of one do not carry over into
            // the next. Two outline choices and three states make six variants.
            Material body;
            body.SetKeyword("USE_SUB_RIM_LIGHT", outlined);
            for (const std::string_view keyword : keywords)
                body.SetKeyword(keyword, true);
            variants.push_back(m_scene.SurfaceVariant(body, true, hasShadows));
        }
    }
    return variants;
}

} // namespace platform::gl
