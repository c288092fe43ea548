/*
 * Turns boxes with round corners into triangles whose edges fade through the opacity of their
 * vertices. Each drawing method passes a series of insets and opacities to Contours, which lays
 * one outline for each and joins it to the one before. The outlines of one Contours all have the
 * same number of points, and so can be joined point by point. Fills and shadows close the
 * innermost outline with a fan around the centre.
 */
#include "platform/ui/paint/box_shape.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int k_softBands = 6;
constexpr int k_mostCornerSegments = 24;
constexpr float k_cornerFineness = 1.5f;
constexpr float k_quarterTurn = k_pi / 2;
// In the order of `radii`, with y pointing up.
constexpr std::array<Vector2, 4> k_cornerSides{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

float LargestRadius(const BoxShape& box) {
    return std::min(std::ranges::max(box.radii), std::min(box.rect.width, box.rect.height) / 2);
}

/// Upright square boxes keep hard edges, so that neighbours meet without a seam.
float HalfFringe(const BoxShape& box) {
    return LargestRadius(box) > 0 || box.skew != 0 ? box.pixel / 2 : 0;
}

/// Adds nested outlines of a box, and joins each to the one before.
class Contours {
public:
    /// `reach` is how far outside the box the widest outline lies.
    Contours(const BoxShape& box, UiMesh& mesh, const BoxGradient& paint, float reach)
        : m_box(box), m_mesh(mesh), m_paint(paint), m_half(box.rect.Size() / 2) {
        const float radiusInPixels = (LargestRadius(box) + reach) / box.pixel;
        // The number grows with the root of the radius: 16 pixels give 1.5 * 4 = 6 segments for
        // each corner. A radius and reach of 0 give none, which leaves one point for each corner.
        m_segments = Clamp(CeilToInt(k_cornerFineness * std::sqrt(radiusInPixels)), 0, k_mostCornerSegments);
    }

    void Add(float inset, float opacity) {
        // An outline can shrink to the middle but not turn inside out.
        inset = std::min({inset, m_half.x, m_half.y});
        const int first = m_mesh.NextIndex();
        for (int corner = 0; corner < 4; ++corner)
            for (int step = 0; step <= m_segments; ++step)
                AddPoint(PointOn(corner, step, inset), opacity);
        if (m_previous >= 0)
            Join(m_previous, first);
        m_previous = first;
    }

    // Needs an outline added before, as the fan hangs on the last one.
    void FillInside() {
        const int centre = m_mesh.AddVertex(m_box.rect.Center(), ColorAt({}));
        for (int i = 0; i < Count(); ++i)
            m_mesh.AddTriangle(centre, m_previous + i, m_previous + (i + 1) % Count());
    }

private:
    int Count() const { return 4 * (m_segments + 1); }

    Vector2 PointOn(int corner, int step, float inset) const {
        // The inset comes off the radius too, so the arcs keep one centre: with a half side of 50
        // and a radius of 10, an inset of 4 leaves a radius of 6 around 50 - 4 - 6 = 40, as
        // without the inset. Once the radius is used up, the corner is sharp.
        const float radius = std::max(std::min({m_box.radii[corner], m_half.x, m_half.y}) - inset, 0.0f);
        // Runs clockwise: the top left corner goes from 180 to 90 degrees, the next from 90 to 0.
        // The maximum avoids dividing by zero when there are no segments.
        const float angle = (float(2 - corner) - float(step) / float(std::max(m_segments, 1))) * k_quarterTurn;
        const Vector2 side = k_cornerSides[corner];
        return {side.x * (m_half.x - inset - radius) + std::cos(angle) * radius,
                side.y * (m_half.y - inset - radius) + std::sin(angle) * radius};
    }

    Color ColorAt(Vector2 fromCentre) const {
        const float across = 0.5f + fromCentre.x / m_box.rect.width;
        const float down = 0.5f - fromCentre.y / m_box.rect.height;
        switch (m_paint.direction) {
        case GradientDirection::Down: return Lerp(m_paint.from, m_paint.to, down);
        case GradientDirection::Right: return Lerp(m_paint.from, m_paint.to, across);
        case GradientDirection::Diagonal: return Lerp(m_paint.from, m_paint.to, (across + down) / 2);
        case GradientDirection::Radial: break;
        }
        // Only the centre vertex gets `from`; the triangles of the fan blend it into `to` at the
        // outlines.
        return fromCentre == Vector2{} ? m_paint.from : m_paint.to;
    }

    void AddPoint(Vector2 fromCentre, float opacity) {
        Color color = ColorAt(fromCentre);
        color.a *= opacity;
        // The lean comes after the colour is chosen, so a gradient leans with its box.
        m_mesh.AddVertex(m_box.rect.Center() + fromCentre + Vector2{fromCentre.y * m_box.skew, 0}, color);
    }

    void Join(int outer, int inner) {
        for (int i = 0; i < Count(); ++i) {
            const int next = (i + 1) % Count();
            m_mesh.AddTriangle(outer + i, outer + next, inner + next);
            m_mesh.AddTriangle(outer + i, inner + next, inner + i);
        }
    }

    const BoxShape& m_box;
    UiMesh& m_mesh;
    BoxGradient m_paint;
    Vector2 m_half;
    int m_segments = 0;
    int m_previous = -1;
};

} // namespace

BoxShape BoxShape::Moved(Vector2 offset) const {
    return {{rect.x + offset.x, rect.y + offset.y, rect.width, rect.height}, radii, skew, pixel};
}

void BoxShape::AddFill(UiMesh& mesh, const BoxGradient& paint) const {
    const float fringe = HalfFringe(*this);
    Contours contours(*this, mesh, paint, 0);
    // Without a fringe, one outline at full opacity makes the hard edge.
    if (fringe > 0)
        contours.Add(-fringe, 0);
    contours.Add(fringe, 1);
    contours.FillInside();
}

void BoxShape::AddRim(UiMesh& mesh, float width, const BoxGradient& paint) const {
    const float fringe = HalfFringe(*this);
    // At least one pixel, so that the fade on the inner side does not begin before the one on the
    // outer side has ended.
    width = std::max(width, pixel);
    Contours contours(*this, mesh, paint, 0);
    contours.Add(-fringe, 0);
    contours.Add(fringe, 1);
    contours.Add(width - fringe, 1);
    contours.Add(width + fringe, 0);
}

void BoxShape::AddShadow(UiMesh& mesh, float blur, Color color) const {
    blur = std::max(blur, pixel);
    BoxShape softened = *this;
    // Corners are rounded by at least the deepest inset, blur / 2.
    for (float& radius : softened.radii)
        radius = std::max(radius, blur / 2);

    Contours contours(softened, mesh, {color, color}, blur / 2);
    for (int band = 0; band <= k_softBands; ++band) {
        const float depth = float(band) / k_softBands;
        // A blur of 12 gives insets of -6, -4, -2, 0, 2, 4 and 6, with half the opacity on the
        // box's edge.
        contours.Add((depth - 0.5f) * blur, SmoothStep(0, 1, depth));
    }
    contours.FillInside();
}

void BoxShape::AddGlow(UiMesh& mesh, float width, Color color) const {
    Contours contours(*this, mesh, {color, color}, std::max(width, 0.0f));
    for (int band = 0; band <= k_softBands; ++band) {
        const float nearness = float(band) / k_softBands;
        // A width of 12 starts 12 outside and ends on the edge; squaring leaves a quarter of the
        // opacity halfway. A negative width makes the insets positive, so the light starts inside.
        contours.Add((nearness - 1) * width, nearness * nearness);
    }
    // The inner light is strongest on the edge, so it fades out over one more pixel where the box
    // has soft edges.
    if (width < 0)
        contours.Add(-2 * HalfFringe(*this), 0);
}

} // namespace platform
