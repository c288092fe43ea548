/*
 * Builds the meshes of images, from a sprite, a styled box or a bare texture. A full image goes
 * straight into the target mesh, and a box that fills toward a side is simply built in a smaller
 * rectangle. Other part fills first build the whole picture into m_whole, then copy what lies
 * between two half-planes into the target, so m_whole must be refilled before each cut.
 */
#include "platform/ui/graphics/image.h"

#include "platform/ui/paint/raster_cache.h"

namespace platform {
namespace {

constexpr float k_halfTurn = 180;

/// At right angles to the ray at that angle from straight up, on its clockwise side.
Vector2 ClockwiseOf(float degrees) {
    // At 0 degrees this is (1, 0), to the right of straight up; at 90 it is (0, -1), downward.
    return {std::cos(degrees * k_degreesToRadians), -std::sin(degrees * k_degreesToRadians)};
}

} // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", m_sprite);
    fields.Optional("fit", m_fit);
    m_box.Describe(fields);
    fields.Optional("fill", m_fillAmount);
    fields.Optional("fillDirection", m_fillDirection);
    fields.Optional("fillStart", m_fillStart);
}

void Image::SetSprite(const Sprite* sprite) {
    // Never goes back to false here, so a later null sprite draws nothing, while an image that
    // never had SetSprite called can still show its box.
    Change(m_isForSprites, true);
    Change(m_sprite, sprite);
}

void Image::BuildMesh(UiMesh& mesh, const MeshContext& context) {
    // Describe hands over the fill field itself, past the clamp in SetFillAmount, so NaN and
    // negative values are caught here and values above 1 just below.
    if (!(m_fillAmount > 0) || (m_isForSprites && !m_sprite))
        return;
    if (m_fillAmount >= 1)
        return BuildWhole(mesh, context);

    const bool radial =
        m_fillDirection == FillDirection::Clockwise || m_fillDirection == FillDirection::CounterClockwise;
    // A box shortens instead of being cut, so that a bar keeps its round end.
    if (!radial && !m_sprite)
        return m_box.Build(mesh, FilledPart(context.rect), context.pixelScale, GetColor());

    m_whole.Clear();
    BuildWhole(m_whole, context);
    if (radial)
        return AddSector(mesh, context.rect.Center());
    const Rect part = FilledPart(context.rect);
    const bool sideways = m_fillDirection == FillDirection::Right || m_fillDirection == FillDirection::Left;
    const Vector2 along = sideways ? Vector2::Right() : Vector2::Up();
    // The first half-plane keeps what lies beyond the part's lower edge, the second what lies
    // before its upper one. Filling right by 0.25 in a width of 200 keeps the first 50 units.
    mesh.AddCut(m_whole, {part.Min(), along}, {part.Max(), -along});
}

void Image::BuildWhole(UiMesh& mesh, const MeshContext& context) const {
    const auto& [rect, pixelScale, rasters] = context;
    if (!m_sprite)
        return m_box.Build(mesh, rect, pixelScale, GetColor());

    const Vector2 size = m_sprite->Size();
    if (m_sprite->Border() != Insets{})
        return AddNineSlice(mesh, rasters.RegionFor(*m_sprite, pixelScale), size, m_sprite->Border(), rect, GetColor());
    const Vector2 scale = FitScale(size, rect.Size(), m_fit) * pixelScale;
    // A stretched picture has two scales, and the larger sets the raster so that neither axis is
    // short of pixels: 100 by 50 stretched to 200 by 200 at pixel scale 1 is rasterised at 4.
    AddPicture(mesh, rasters.RegionFor(*m_sprite, std::max(scale.x, scale.y)), size, rect, m_fit, GetColor());
}

Rect Image::FilledPart(Rect rect) const {
    // The edge opposite the fill's direction stays put. Y grows upward, so filling up lowers the
    // top edge and filling down raises the bottom one.
    const Vector2 empty = rect.Size() * (1 - m_fillAmount);
    switch (m_fillDirection) {
    case FillDirection::Left: return Rect::FromMinMax(rect.Min() + Vector2{empty.x, 0}, rect.Max());
    case FillDirection::Up: return Rect::FromMinMax(rect.Min(), rect.Max() - Vector2{0, empty.y});
    case FillDirection::Down: return Rect::FromMinMax(rect.Min() + Vector2{0, empty.y}, rect.Max());
    default: return Rect::FromMinMax(rect.Min(), rect.Max() - Vector2{empty.x, 0});
    }
}

void Image::AddSector(UiMesh& mesh, Vector2 centre) const {
    // A fill of 0.75 sweeps 270 degrees, cut below as 0 to 180 and 180 to 270.
    const float sweep = m_fillAmount * 2 * k_halfTurn;
    // A counterclockwise fill starts one sweep earlier, so that the loop can always run clockwise.
    const float start = m_fillDirection == FillDirection::Clockwise ? m_fillStart : m_fillStart - sweep;
    // Two half-planes bound half a turn at most.
    for (float from = 0; from < sweep; from += k_halfTurn) {
        const float to = std::min(from + k_halfTurn, sweep);
        mesh.AddCut(m_whole, {centre, ClockwiseOf(start + from)}, {centre, -ClockwiseOf(start + to)});
    }
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("texture", m_texture);
    fields.Optional("uv", m_uv);
    fields.Optional("fit", m_fit);
}

std::optional<Vector2> RawImage::PictureSize() const {
    if (!m_texture)
        return std::nullopt;
    // Counts only the part that is shown: a texture 256 wide with a uv width of 0.5 gives 128.
    return Vector2{float(m_texture->Width()) * m_uv.width, float(m_texture->Height()) * m_uv.height};
}

void RawImage::BuildMesh(UiMesh& mesh, const MeshContext& context) {
    if (const std::optional<Vector2> size = PictureSize())
        AddPicture(mesh, {m_texture, m_uv}, *size, context.rect, m_fit, GetColor());
}

} // namespace platform
