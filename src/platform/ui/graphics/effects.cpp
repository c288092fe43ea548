/*
 * Adds effects to UI objects in two ways: the outline and the backdrop build meshes of their own,
 * while the shine and the grayscale only write to the paint state that Restyle receives. For the
 * outline, Restyle must run before BuildMesh, since it picks the sprite that decides between
 * stamped copies of the image and a glow round a box shape. The shine keeps just a start time and
 * works out its band afresh from the clock at each Restyle.
 */
#include "platform/ui/graphics/effects.h"

#include "platform/ui/graphics/image.h"
#include "platform/ui/paint/paint_state.h"

namespace platform {
namespace {

constexpr int k_silhouetteCount = 32;
// With ordinary blending, 32 copies on top of each other reach 1 - 0.88^32, about 0.98 of the full
// colour.
constexpr float k_silhouetteOpacity = 0.12f;
/// Successive multiples of this angle spread points evenly over a disc.
constexpr float k_goldenAngle = 137.508f * k_degreesToRadians;

} // namespace

void OutlineEffect::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("width", m_width);
}

void OutlineEffect::Restyle(PaintState&) {
    const Image* image = Object().Find<Image>();
    // Stays null for a width of 0 or less, so a negative width takes the box glow even beside a
    // sprite.
    Change(m_outlinedSprite, image && m_width > 0 ? image->GetSprite() : nullptr);
    SetPaintMode(m_outlinedSprite ? PaintMode::Silhouette : PaintMode::Picture);
}

void OutlineEffect::BuildMesh(UiMesh& mesh, const MeshContext& context) {
    if (m_width == 0 || !(context.rect.width > 0 && context.rect.height > 0))
        return;
    Image* image = Object().Find<Image>();
    // A sprite here means that the last Restyle found an image, which must still be on the object.
    if (m_outlinedSprite)
        AddSilhouettes(mesh, image->MeshFor(context.pixelScale, context.rasters));
    else
        (image ? image->Box() : BoxStyle())
            .ShapeIn(context.rect, context.pixelScale)
            .AddGlow(mesh, m_width, GetColor());
}

void OutlineEffect::AddSilhouettes(UiMesh& mesh, const UiMesh& picture) const {
    const UiMesh::Run run = picture.RunAt(0);
    const Color faint = GetColor().WithAlpha(GetColor().a * k_silhouetteOpacity);
    mesh.UseTexture(run.texture);
    for (int copy = 1; copy <= k_silhouetteCount; ++copy) {
        const float angle = float(copy) * k_goldenAngle;
        // The square root keeps the copies evenly dense over the disc's area: copy 8 of 32 lies at
        // half the width, copy 32 at all of it.
        const Vector2 offset =
            Vector2{std::cos(angle), std::sin(angle)} * m_width * std::sqrt(float(copy) / k_silhouetteCount);
        const int first = mesh.NextIndex();
        for (const DrawVertex& vertex : run.vertices)
            mesh.AddVertex(vertex.position + offset, faint, vertex.uv);
        for (std::size_t i = 0; i < run.indices.size(); i += 3)
            mesh.AddTriangle(first + run.indices[i], first + run.indices[i + 1], first + run.indices[i + 2]);
    }
}

void ShineEffect::Describe(Fields& fields) {
    fields.Optional("duration", m_duration);
    fields.Optional("pause", m_pause);
    fields.Optional("loop", m_loop);
    fields.Optional("autoPlay", m_autoPlay);
    fields.Optional("width", m_width);
    fields.Optional("angle", m_angle);
    fields.Optional("strength", m_strength);
}

void ShineEffect::Play() {
    m_startTime = Time::PreciseUnscaledNow();
}

bool ShineEffect::IsPlaying() const {
    // The start time is tested first because Elapsed() dereferences it. A looping shine counts as
    // playing during its pause too.
    return m_startTime && (m_loop || Elapsed() < m_duration);
}

void ShineEffect::OnEnable() {
    if (m_autoPlay)
        Play();
}

float ShineEffect::Elapsed() const {
    // Subtracts as doubles and narrows only the difference, so a large clock value costs no
    // precision.
    return float(Time::PreciseUnscaledNow() - *m_startTime);
}

void ShineEffect::Restyle(PaintState& state) {
    if (!IsPlaying())
        return;
    // With a duration of 0.7 and a pause of 1.8 a cycle lasts 2.5 seconds: 2.85 seconds in, the
    // remainder 0.35 gives a progress of 0.5. From 1 on, the pause runs and no band is set.
    const float progress = Repeat(Elapsed(), m_duration + m_pause) / m_duration;
    if (progress >= 1)
        return;

    const Rect area = Transformed(Rectangle().LocalRect(), state.toScreen);
    const Vector2 direction{std::cos(m_angle * k_degreesToRadians), -std::sin(m_angle * k_degreesToRadians)};
    const float halfWidth = m_width * state.PixelScale() / 2;
    // Half the area's extent along the sweep plus half the band, so that the band starts and ends
    // just outside. At angle 0, an area 200 wide and a half width of 60 give 160.
    const float reach = (std::abs(direction.x) * area.width + std::abs(direction.y) * area.height) / 2 + halfWidth;
    state.shine = {direction, Dot(area.Center(), direction) + Lerp(-reach, reach, progress), halfWidth, m_strength};
}

void GrayscaleEffect::Restyle(PaintState& state) {
    state.grayscale = true;
}

void BlurredBackdrop::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("radius", m_radius);
}

void BlurredBackdrop::BuildMesh(UiMesh& mesh, const MeshContext& context) {
    BoxStyle{.radius = m_radius}.Build(mesh, context.rect, context.pixelScale, GetColor());
}

} // namespace platform
