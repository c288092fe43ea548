/*
 * Appends quads and band rungs as vertex pairs with indices to a geometry that several effects can
 * share, and blends colours along a gradient.
 */
#include "platform/render/effects/effect_renderer.h"

namespace platform {

void EffectGeometry::AddQuad(Vector3 centre, Vector3 right, Vector3 up, Color color) {
    AddRung(centre - right + up, centre - right - up, 0, color, true);
    AddRung(centre + right + up, centre + right - up, 1, color, false);
}

void EffectGeometry::AddRung(Vector3 top, Vector3 bottom, float u, Color color, bool isFirst) {
    vertices.push_back({top, color, {u, 0}});
    vertices.push_back({bottom, color, {u, 1}});
    if (!isFirst)
        JoinLastFour();
}

void EffectGeometry::JoinLastFour() {
    // Indices count from the start of the whole buffer. With 8 vertices i is 4, which gives the
    // triangles 4, 6, 5 and 5, 6, 7.
    const auto i = std::uint32_t(vertices.size() - 4);
    indices.insert(indices.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
}

Color SampleGradient(const std::vector<Color>& colors, float t) {
    if (colors.empty())
        return Color::White();
    // Three colours at 0.75 give place 1.5, halfway from the second to the third.
    const float place = Clamp01(t) * float(colors.size() - 1);
    const auto before = std::size_t(std::max(FloorToInt(place), 0));
    return Lerp(colors[before], colors[std::min(before + 1, colors.size() - 1)], place - float(before));
}

} // namespace platform
