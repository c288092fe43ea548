/*
 * Draws a shot in two steps that must keep their order. `Prepare` sets the lighting and draws the
 * shadow map and, when other water is found, the shore map; `Draw` then draws the surfaces and the
 * sky into the framebuffer that the caller has bound in between. Both fill one uniform block,
 * uploaded anew for each view, and send their meshes through `Submit`. Whether there are shadows,
 * and the maps themselves, stay as the last `Prepare` left them.
 */
#include "platform/render/internal/scene_pass.h"

#include "platform/render/effects/shapes.h"
#include "platform/scene/game_object.h"

namespace platform::gl {
namespace {

constexpr int k_softShadowMapSide = 2048;
constexpr int k_hardShadowMapSide = 1024;
/// How far beyond the shadowed ball, towards the sun, a thing still casts into it.
constexpr float k_shadowCasterReach = 80;
/// Surfaces look their shadow up this many texels above themselves, which keeps them from shadowing themselves.
constexpr float k_shadowNormalOffset = 1.6f;
// For `glPolygonOffset`: the first grows with a surface's slope, the second is the same for all.
constexpr float k_shadowSlopeBias = 1.5f;
constexpr float k_shadowDepthBias = 3;

constexpr int k_shoreMapSide = 512;
/// The depths below the surface between which the shore map measures.
constexpr Vector2 k_shoreDepths{5, -1};

constexpr std::string_view k_outlineKeyword = "USE_SUB_RIM_LIGHT";
constexpr std::string_view k_dissolveKeyword = "DISSOLVED";

/// The sun's view of a ball. It moves in whole texels, or the shadows' edges would crawl as the camera moves.
View SunView(Quaternion sun, Vector3 centre, float radius, float texelSize) {
    // In the sun's own axes x and y lie along the map, so only they are rounded. With texels of
    // 0.05, an x of 1.23 becomes 1.25.
    Vector3 snapped = sun.Inverse() * centre;
    snapped.x = Round(snapped.x / texelSize) * texelSize;
    snapped.y = Round(snapped.y / texelSize) * texelSize;
    return View::From(
        sun * snapped, sun,
        Matrix4::Orthographic(-radius, radius, -radius, radius, -radius - k_shadowCasterReach, 3 * radius));
}

void SetBones(const Program& program, const SkinnedMeshRenderer& skin) {
    std::array<std::array<Vector4, 3>, SkinnedMeshRenderer::k_maxBones> rows;
    // Bones beyond the limit are left out. Of each matrix three rows are sent, since the fourth of
    // an affine one is constant. The program must be in use, as `glUniform` calls go to the
    // current one.
    const std::size_t count = std::min(skin.Bones().size(), rows.size());
    for (std::size_t bone = 0; bone < count; ++bone)
        std::copy_n(skin.SkinMatrix(bone).Transposed().columns.begin(), 3, rows[bone].begin());
    glUniformMatrix3x4fv(program.Location("u_bones[0]"), GLsizei(count), false, &rows[0][0].x);
}

void SetState(bool depthTest, bool depthWrite, bool blend, bool cull) {
    SetEnabled(GL_DEPTH_TEST, depthTest);
    glDepthMask(depthWrite);
    SetEnabled(GL_BLEND, blend);
    SetEnabled(GL_CULL_FACE, cull);
}

} // namespace

void ScenePass::Prepare(const Shot& shot) {
    m_uniforms.time = m_time;
    m_uniforms.pixelSize = {1.0f / float(shot.size.width), 1.0f / float(shot.size.height)};
    m_uniforms.SetLighting(shot.lighting);

    // With a radius of 0 the old map may still exist, but surfaces are drawn by a variant without
    // shadows.
    m_hasShadows = shot.shadowRadius > 0;
    if (m_hasShadows)
        DrawShadowMap(shot);

    const auto isShownWater = [&](const Renderer* renderer) {
        return dynamic_cast<const Water*>(renderer) && shot.contents.layers.Contains(renderer->Object().Layer());
    };
    // Only the first water shown gets a map. It is remembered by its `Life`, so the map is drawn
    // once and kept while the same water is found.
    const auto water = std::ranges::find_if(shot.contents.renderers, isShownWater);
    if (water != shot.contents.renderers.end() && (*water)->GetLife() != m_mappedWater)
        DrawShoreMap(static_cast<const Water&>(**water), shot.contents);
}

void ScenePass::Draw(const Shot& shot) {
    m_uniforms.viewProjection = shot.view.viewProjection;
    m_uniforms.eye = shot.view.eye;
    m_uniforms.SetLights(shot.lights, m_gpu.graphics.quality.pixelLights);
    // Comes after the eye and the lights are set, since it copies the whole block, and replaces
    // the view that a map may have left in the buffer.
    UploadUniforms(shot.view);

    // The sky comes after everything solid, so that it is only computed where it shows.
    const auto items = m_queue.Collect(shot.view, shot.contents, DrawQueue::Filter::Everything);
    // Relies on the items being sorted by queue. One whose queue equals the sky's is drawn after
    // it.
    const auto afterSky = std::ranges::lower_bound(items, Material::k_skyQueue, {}, &DrawItem::queue);
    std::for_each(items.begin(), afterSky, [&](const DrawItem& item) { DrawSurface(item); });
    if (shot.hasSky)
        DrawSky(shot.view);
    std::for_each(afterSky, items.end(), [&](const DrawItem& item) { DrawSurface(item); });
}

Variant ScenePass::SurfaceVariant(const Material& material, bool isSkinned, bool hasShadows) const {
    const Quality& quality = m_gpu.graphics.quality;
    Variant variant(material.shader);
    variant.With("SKINNED", isSkinned)
        .With("TEXTURED", material.MainTexture() != nullptr)
        .With("ADDITIVE", material.blend == Blend::Additive)
        .With("SHADOWS", hasShadows)
        .With("SOFT_SHADOWS", hasShadows && quality.shadows == ShadowQuality::Soft)
        .With("POINT_LIGHTS", quality.pixelLights > 0);
    // Keywords that a shader's sources never mention do no harm here: `ShaderLibrary::Compile`
    // drops them and shares the program.
    for (const ShaderInputs* inputs : {&m_gpu.graphics.globals, static_cast<const ShaderInputs*>(&material)})
        for (const std::string& keyword : inputs->ActiveKeywords())
            variant.With(keyword);
    return variant;
}

void ScenePass::DrawShadowMap(const Shot& shot) {
    const int side = m_gpu.graphics.quality.shadows == ShadowQuality::Soft ? k_softShadowMapSide : k_hardShadowMapSide;
    // In world units: a radius of 32 on a side of 2048 gives 0.03125, and so a normal offset of
    // 0.05.
    const float texelSize = 2 * shot.shadowRadius / float(side);
    const View sun = SunView(shot.lighting.SunRotation(), shot.shadowCentre, shot.shadowRadius, texelSize);
    const Vector3 half = Vector3::One() / 2;
    // Scales by a half and shifts by a half, which takes clip coordinates from -1 to 1 into
    // texture coordinates from 0 to 1.
    m_uniforms.worldToShadow = Matrix4::FromPose(half, {}, half) * sun.viewProjection;
    m_uniforms.shadowTexel = 1.0f / float(side);
    m_uniforms.shadowOffset = texelSize * k_shadowNormalOffset;

    RenderTarget::Ensure(m_shadowMap, {{side, side}, RenderTarget::Kind::ShadowMap}).Bind();
    Gpu::Clear(std::nullopt);
    const int trianglesBefore = m_gpu.statistics.triangles;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(k_shadowSlopeBias, k_shadowDepthBias);
    DrawSolids(sun, shot.contents, DrawQueue::Filter::ShadowCasters, "depth");
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Moves the map's triangles to their own count. If the count went from 100 to 160, it returns
    // to 100 and `shadowTriangles` grows by 60.
    m_gpu.statistics.shadowTriangles += std::exchange(m_gpu.statistics.triangles, trianglesBefore) - trianglesBefore;
    BindTexture(TextureUnit::ShadowMap, m_shadowMap->Texture());
}

void ScenePass::DrawShoreMap(const Water& water, Contents contents) {
    const Vector3 centre = water.Object().Position();
    const float radius = water.shoreRadius;
    m_mappedWater = water.GetLife();
    // The square's low corner and the inverse of its width. A centre of 10 and a radius of 50 give
    // -40 and 0.01, so that (10 + 40) * 0.01 puts the centre at 0.5.
    m_shoreArea = {centre.x - radius, centre.z - radius, 1 / (2 * radius)};
    // `contents` is a copy, so the shot keeps its own limit.
    contents.smallestDetail = 0;

    RenderTarget::Ensure(m_shoreMap, {{k_shoreMapSide, k_shoreMapSide}}).Bind();
    Gpu::Clear(Color::Clear());
    // The rim stays deep: it is what the open sea reads.
    glEnable(GL_SCISSOR_TEST);
    // Set after the clear, which therefore reached the rim too; the ground is then kept out of the
    // outermost texel on each side.
    Region{1, 1, k_shoreMapSide - 2, k_shoreMapSide - 2}.SetAsScissor();
    // The view looks straight down from the water, so its depth runs from 1 above the surface to 5
    // below.
    const Matrix4 projection =
        Matrix4::Orthographic(-radius, radius, -radius, radius, k_shoreDepths.y, k_shoreDepths.x);
    DrawSolids(View::From(centre, Quaternion::Euler(90, 0, 0), projection), contents, DrawQueue::Filter::Ground,
               "height");
    glDisable(GL_SCISSOR_TEST);
    BindTexture(TextureUnit::ShoreMap, m_shoreMap->Texture());
}

void ScenePass::DrawSolids(const View& view, const Contents& contents, DrawQueue::Filter filter,
                           std::string_view shader) {
    UploadUniforms(view);
    for (const DrawItem& item : m_queue.Collect(view, contents, filter)) {
        SetState(true, true, false, !item.material->doubleSided);
        // Of the material's keywords only the dissolving one is passed on to these simple shaders.
        Submit(m_gpu.shaders.Use(Variant(shader)
                                     .With("SKINNED", item.skin != nullptr)
                                     .With(k_dissolveKeyword, item.material->HasKeyword(k_dissolveKeyword))),
               item);
    }
}

void ScenePass::DrawSurface(const DrawItem& item) {
    const Material& material = *item.material;
    const bool isSolid = material.blend == Blend::Opaque;
    // Opaque surfaces write depth whatever the material says, and blend only while they fade.
    SetState(material.depthTest, isSolid || material.depthWrite, !isSolid || material.IsFading(),
             !material.doubleSided);

    const Program& program = m_gpu.shaders.Use(SurfaceVariant(material, item.skin != nullptr, m_hasShadows));
    program.Set("u_shoreArea", m_shoreArea);
    program.Set("u_shoreDepths", k_shoreDepths);
    if (material.IsFading()) {
        // Depth first, so that the nearest surface alone is blended and a fading model does not show its insides.
        glColorMask(false, false, false, false);
        Submit(program, item);
        glColorMask(true, true, true, true);
    }
    Submit(program, item);

    // Effects, dissolving surfaces and those that are not opaque get no outline.
    if (isSolid && !item.effect && material.HasKeyword(k_outlineKeyword) && !material.HasKeyword(k_dissolveKeyword))
        DrawOutline(item);
}

void ScenePass::DrawOutline(const DrawItem& item) {
    SetState(true, true, false, true);
    // Leaves only the faces turned away. The usual side is put back afterwards because `SetState`
    // switches culling on and off but does not choose the side.
    glCullFace(GL_FRONT);
    Submit(m_gpu.shaders.Use(Variant("outline").With("SKINNED", item.skin != nullptr)), item);
    glCullFace(GL_BACK);
}

void ScenePass::DrawSky(const View& view) {
    SetState(true, false, false, false);
    // Sending the view's own right and up axes through the matrix gives back the projection's
    // scales, and their inverses lead from the screen to a direction. With a scale of 2 the right
    // edge lies 0.5 aside for each unit ahead.
    const Vector3 scale{(view.viewProjection.TransformVector(view.Right())).x,
                        (view.viewProjection.TransformVector(view.Up())).y, 1};
    m_gpu.shaders.Use(Variant("sky"))
        .Set("u_screenToDirection", Matrix4::FromPose({}, view.rotation, {1 / scale.x, 1 / scale.y, 1}));
    m_gpu.DrawScreen();
}

void ScenePass::Submit(const Program& program, const DrawItem& item) {
    m_gpu.SetProperties(program, *item.material);
    // Bones take the place of `u_model`, yet the item's transform still decides the winding below.
    if (item.skin)
        SetBones(program, *item.skin);
    else
        program.Set("u_model", item.transform);
    // Clockwise faces are the front ones; a mirroring transform turns the winding round, and
    // culling would take the wrong side.
    glFrontFace(IsMirrored(item.transform) ? GL_CCW : GL_CW);
    m_gpu.Draw(*item.mesh, item.firstIndex, item.indexCount);
}

void ScenePass::UploadUniforms(const View& view) {
    m_uniforms.viewProjection = view.viewProjection;
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_uniformBuffer);
    // Gives the buffer new contents each time, while draws already issued keep the block they were
    // issued with.
    glBufferData(GL_UNIFORM_BUFFER, sizeof m_uniforms, &m_uniforms, GL_STREAM_DRAW);
}

} // namespace platform::gl
