/*
 * Makes ground from a jittered grid of points, whose heights are set area by area before it is cut
 * into triangles. Colours come last, since painting splits faces and tests their final height and
 * slope. Both passes take the areas in order, so a later one builds on the heights, and covers the
 * paint, of those before it.
 */
#include "tools/bake/shapes/terrain.h"

#include "platform/math/scalar.h"
#include "tools/bake/shapes/region.h"
#include "tools/bake/shapes/rings.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr float k_defaultCell = 2;
/// Inner points stray from the grid by up to this part of a cell, which hides its lines.
constexpr float k_stray = 0.22f;

struct Grid {
    int columns = 0;
    int rows = 0;
    std::vector<Vector3> points;

    Vector3 At(int column, int row) const {
        return points[static_cast<size_t>(row) * static_cast<size_t>(columns + 1) + static_cast<size_t>(column)];
    }
};

Grid MakeGrid(Vector2 size, float cell, Dice dice) {
    // Cells are stretched to fit the size: 10 with a cell of 3 gives 3 columns, and so 4 points in
    // a row, from -5 to 5.
    Grid grid{std::max(1, RoundToInt(size.x / cell)), std::max(1, RoundToInt(size.y / cell)), {}};
    for (int row = 0; row <= grid.rows; ++row) {
        for (int column = 0; column <= grid.columns; ++column) {
            const Vector3 point{size.x * (static_cast<float>(column) / static_cast<float>(grid.columns) - 0.5f), 0,
                                size.y * (static_cast<float>(row) / static_cast<float>(grid.rows) - 0.5f)};
            // Points on the border do not stray, which keeps the outline straight.
            const float stray = column % grid.columns == 0 || row % grid.rows == 0 ? 0 : k_stray * cell;
            const Dice here = DiceAt(dice, point);
            grid.points.push_back(point +
                                  Vector3{here.Fork("x").Roll(-stray, stray), 0, here.Fork("z").Roll(-stray, stray)});
        }
    }
    return grid;
}

void Sculpt(Grid& grid, const Value& area, float cell) {
    const Region region(area);
    const float edge = area["edge"].Number(cell);
    const float raise = area["raise"].Number(0);
    const std::optional<float> level = area["level"] ? std::optional(area["level"].Number()) : std::nullopt;
    const auto [bumps, wavelength] = area["noise"].Pair({0, 1});
    for (Vector3& point : grid.points) {
        // The weight is 1 inside the region and eases to 0 at `edge` outside it. With a `level` of
        // 3, a `raise` of 1 and no noise, a point at height 0 with weight 0.5 ends at 2.
        const float weight = SmoothStep(1, 0, region.Distance(point) / edge);
        const float wanted =
            level.value_or(point.y) + raise + bumps * GradientNoise(point.x / wavelength, point.z / wavelength);
        point.y = Lerp(point.y, wanted, weight);
    }
}

Surface Triangulate(const Grid& grid) {
    Surface surface;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            std::array quad{grid.At(column, row), grid.At(column, row + 1), grid.At(column + 1, row + 1),
                            grid.At(column + 1, row)};
            // Splits along the shorter diagonal, which avoids thin triangles. Rotating the corners
            // keeps their order, so both triangles still face up.
            if (Distance(quad[0], quad[2]) > Distance(quad[1], quad[3]))
                std::ranges::rotate(quad, quad.begin() + 1);
            surface.Add({quad[0], quad[1], quad[2]});
            surface.Add({quad[0], quad[2], quad[3]});
        }
    }
    return surface;
}

/// Faces are split along the rim of the area, so that paths and shores have clean edges.
void Paint(Surface& surface, const Value& area) {
    constexpr float k_far = 1e6f;
    const Region region(area);
    const float below = area["below"].Number(k_far);
    const float above = area["above"].Number(-k_far);
    const float flattest = std::cos(area["steep"].Number(0) * k_degreesToRadians);
    const Color color = area["color"].AsColor();
    // The largest of the three is negative only where all are, so a face must be in the region and
    // between both heights. The far defaults stand for no limit.
    Surface inside = surface.TakeInside(
        [&](Vector3 point) { return std::max({region.Distance(point), point.y - below, above - point.y}); });
    // With a `steep` of 30, faces whose normal has a y of at most about 0.87 are painted. The
    // others keep their colour but are still appended below, or the ground would have holes.
    for (Face& face : inside.faces)
        if (!area["steep"] || face.Normal().y <= flattest)
            face.paint = color;
    surface.Append(std::move(inside));
}

} // namespace

Surface MakeTerrain(const Value& size, const Value& item) {
    if (item["cell"].Number(k_defaultCell) <= 0)
        item["cell"].Fail("must be above 0");
    // The simpler form has as many fewer points along each side as it has less detail.
    const float cell = item["cell"].Number(k_defaultCell) / DetailOf(item);
    const std::vector<Value> areas = item["areas"].Items();
    Grid grid = MakeGrid(size.Pair(), cell, item.Chance());
    for (const Value& area : areas) {
        area.AllowOnly(Region::KeysWith({"edge", "raise", "level", "noise", "color", "below", "above", "steep"}));
        Sculpt(grid, area, cell);
    }

    Surface surface = Triangulate(grid);
    // The returned part is dropped on purpose: it is the ground at or under the floor, and what
    // stays in `surface` is open there.
    if (const Value floor = item["floor"])
        surface.TakeInside([height = floor.Number()](Vector3 point) { return point.y - height; });
    for (const Value& area : areas)
        if (area["color"])
            Paint(surface, area);
    return surface;
}

} // namespace bake
