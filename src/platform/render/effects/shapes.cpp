/*
 * Builds sprites, decals, a round wall and a sea from their objects' transforms, anew for each
 * view. WorldBounds has to enclose what Build adds, since the draw queue leaves out an effect
 * whose bounds miss the view.
 */
#include "platform/render/effects/shapes.h"

#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr float k_decalShareNearer = 0.004f;
constexpr int k_wallSegments = 96;
constexpr float k_seaRadius = 2500;

} // namespace

void SpriteRenderer::Describe(Fields& fields) {
    EffectRenderer::Describe(fields);
    fields.Optional("size", size);
    fields.Optional("color", color);
    fields.Optional("faceCamera", faceCamera);
}

Bounds SpriteRenderer::WorldBounds() const {
    // Half the diagonal on every axis covers the rectangle at any turn: 3 by 4 gets 2.5.
    return Bounds{{}, Vector3::One() * (size.Length() / 2)}.Transformed(Object().LocalToWorld());
}

void SpriteRenderer::Build(const View& view, EffectGeometry& geometry) const {
    const Matrix4 toWorld = Object().LocalToWorld();
    Vector3 right = toWorld.TransformVector({size.x / 2, 0, 0});
    Vector3 up = toWorld.TransformVector({0, size.y / 2, 0});
    // Only the lengths of the transformed axes are kept, so the object's scale counts and its
    // rotation does not.
    if (faceCamera) {
        right = view.Right() * right.Length();
        up = view.Up() * up.Length();
    }
    geometry.AddQuad(toWorld.Translation(), right, up, color);
}

void Decal::Build(const View& view, EffectGeometry& geometry) const {
    const std::size_t first = geometry.vertices.size();
    SpriteRenderer::Build(view, geometry);
    // Earlier vertices may belong to other effects, so only those from `first` on move. Each
    // slides along its own line of sight and keeps its place in the picture: at 10 metres it comes
    // 4 centimetres nearer.
    for (EffectGeometry::Vertex& vertex : std::span(geometry.vertices).subspan(first))
        vertex.position = Lerp(vertex.position, view.eye, k_decalShareNearer);
}

Bounds CylinderWall::WorldBounds() const {
    return Bounds::FromMinMax({-1, 0, -1}, {1, 1, 1}).Transformed(Object().LocalToWorld());
}

void CylinderWall::Build(const View&, EffectGeometry& geometry) const {
    const Matrix4 toWorld = Object().LocalToWorld();
    // The last rung lies on the first but has a u of 1 in place of 0, so 96 segments take 97
    // rungs.
    for (int i = 0; i <= k_wallSegments; ++i) {
        const float share = float(i) / k_wallSegments;
        const Vector3 foot{std::cos(2 * k_pi * share), 0, std::sin(2 * k_pi * share)};
        geometry.AddRung(toWorld.TransformPoint(foot.WithY(1)), toWorld.TransformPoint(foot), share, {}, i == 0);
    }
}

void Water::Describe(Fields& fields) {
    EffectRenderer::Describe(fields);
    fields.Optional("shoreRadius", shoreRadius);
}

Bounds Water::WorldBounds() const {
    return {Object().Position(), {k_seaRadius, 0, k_seaRadius}};
}

void Water::Build(const View&, EffectGeometry& geometry) const {
    // World axes keep the sea level whatever the object's rotation.
    geometry.AddQuad(Object().Position(), Vector3::Right() * k_seaRadius, Vector3::Forward() * k_seaRadius, {});
}

} // namespace platform
