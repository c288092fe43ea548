/*
 * Builds solids by stacking cross-sections, joining neighbours with walls and closing the ends
 * with lids. The makers produce their rings directly, from a profile through Revolve, or along a
 * path through Sweep, and pass them to SolidFromRings or JoinRings. The rings of a solid must have
 * equally many points, which holds because they take their counts from the same item. The counts
 * shrink with the model's detail through AtDetail, and ItemRing widens its rings to make up for
 * it.
 */
#include "tools/bake/shapes/rings.h"

#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr int k_defaultSides = 8;
/// Fewer make a tube look like a blade from some sides.
constexpr int k_fewestSimplerSides = 4;
/// The simpler form keeps a box's bevel from this share of its half thickness up.
constexpr float k_shapingBevel = 0.75f;

float Fraction(int index, int count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

/// (sine, cosine), pushed out towards the corners of a square.
Vector2 OnSquaredCircle(float radians, float squareness) {
    // The exponent falls from 1, a true circle, to 0.15 at full squareness, where the point at 45
    // degrees moves from 0.71 to 0.95 on both axes.
    constexpr float k_sharpest = 0.85f;
    // The sine of pi comes out near 1e-7 instead of 0, and the small exponent would swell that to
    // about 0.09, leaving a hole's width where a pole should be.
    constexpr float k_noise = 1e-6f;
    const auto push = [&](float x) {
        return std::abs(x) < k_noise ? 0 : std::copysign(std::pow(std::abs(x), 1 - k_sharpest * squareness), x);
    };
    return {push(std::sin(radians)), push(std::cos(radians))};
}

// Gives 4 * (steps + 1) points whatever the radius. With radius 0 those of a corner coincide, but
// the ring still matches its neighbours in count.
Ring RoundedRectangleRing(float y, Vector3 core, float radius, int steps) {
    // In the order in which sine and cosine change sign from one quarter turn to the next, so that
    // each arc bulges away from the centre.
    constexpr std::array<Vector2, 4> k_corners{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
    Ring ring;
    float quarter = 0;
    for (const Vector2 corner : k_corners) {
        for (int step = 0; step <= steps; ++step) {
            const float angle = (quarter + Fraction(step, steps)) * k_pi / 2;
            ring.points.push_back(
                {corner.x * core.x + std::sin(angle) * radius, y, corner.y * core.z + std::cos(angle) * radius});
        }
        ++quarter;
    }
    return ring;
}

/// A line of a profile: numbers, of which the later ones may be left out, and perhaps the colour from there on.
struct Row {
    // Cells that a row leaves out stay 0.
    std::array<float, 5> numbers{};
    std::optional<Color> paint;
};

std::vector<Row> ReadRows(const Value& list, size_t least, size_t most) {
    std::vector<Row> rows;
    // Lives outside the loop, so a colour holds for the following rows until another one replaces
    // it.
    std::optional<Color> paint;
    for (const Value& line : list.Items()) {
        std::vector<Value> cells = line.Items();
        if (!cells.empty() && cells.back().IsColor()) {
            paint = cells.back().AsColor();
            cells.pop_back();
        }
        // Counted without the colour. `most` may not exceed the five numbers that a row can hold.
        if (cells.size() < least || cells.size() > most)
            line.Fail(fmt::format("a row takes {} to {} numbers and perhaps a colour", least, most));
        Row& row = rows.emplace_back(Row{{}, paint});
        std::ranges::transform(cells, row.numbers.begin(), [](const Value& cell) { return cell.Number(); });
    }
    // One ring would have no walls, and Sweep looks at the second point of its path without
    // asking.
    if (rows.size() < 2)
        list.Fail("needs at least two rows");
    return rows;
}

Surface Revolve(std::span<const Row> profile, const Value& item) {
    std::vector<Ring> rings;
    for (const auto& [numbers, paint] : profile) {
        // A row is a radius, then a height.
        rings.push_back(ItemRing(item, {0, numbers[1], 0}, numbers[0], numbers[0]));
        rings.back().paint = paint;
    }
    return SolidFromRings(rings);
}

Surface Revolve(std::initializer_list<Vector2> profile, const Value& item) {
    std::vector<Row> rows;
    for (const Vector2 point : profile)
        rows.push_back({{point.x, point.y}, {}});
    return Revolve(rows, item);
}

/// How much wider than a circle a polygon of that many corners on it must be to cover the circle's area.
float CoverOfCircle(int sides) {
    const auto corners = static_cast<float>(sides);
    // A polygon with n corners at radius r has the area n / 2 * r² * sin(2 pi / n); this is the r
    // that makes it pi. Four sides give 1.25, eight give 1.05.
    return std::sqrt(2 * k_pi / (corners * std::sin(2 * k_pi / corners)));
}

struct PathPoint {
    Vector3 center;
    float radius = 0;
    std::optional<Color> paint;
};

/// Continues a path with a half ball.
void RoundOffEnd(std::vector<PathPoint>& path) {
    // A copy, because adding to the path may move its points in memory.
    const PathPoint end = path.back();
    const Vector3 onward = (end.center - path[path.size() - 2].center).Normalized() * end.radius;
    // For a radius of 1 this adds a ring 0.71 further on with radius 0.71, and one at 1 that
    // closes to a point.
    for (const float degrees : {45.0f, 90.0f})
        path.push_back({end.center + onward * std::sin(degrees * k_degreesToRadians),
                        end.radius * std::cos(degrees * k_degreesToRadians), end.paint});
}

/// Rings across a path, each turned as little as possible from the one before, so that the tube does not twist.
std::vector<Ring> Sweep(std::span<const PathPoint> path, const Value& item) {
    const float depth = item["flatten"].Number(1);
    // Rings are made lying flat, facing up or down. Starting with the side that the path takes
    // keeps the first turn within 90 degrees; a half turn, as for a path straight down, would have
    // no definite axis.
    const float startsUp = path[1].center.y < path[0].center.y ? -1.0f : 1.0f;
    Vector3 heading{0, startsUp, 0};
    Quaternion turn;
    std::vector<Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto& [center, radius, paint] = path[i];
        // At either end of the path one of these two has no length, so the other alone decides. In
        // between, the ring lies across the middle of the bend.
        const Vector3 arriving = (center - path[i == 0 ? 0 : i - 1].center).Normalized();
        const Vector3 leaving = (path[std::min(i + 1, path.size() - 1)].center - center).Normalized();
        // There is no direction where points repeat or the path doubles back on itself; the ring
        // then keeps the last turn.
        if (const Vector3 next = (arriving + leaving).Normalized(); next.Length() > 0) {
            // Only the step from the previous heading is added, in front of the turns so far.
            turn = Quaternion::FromToRotation(heading, next) * turn;
            heading = next;
        }
        Ring& ring = rings.emplace_back(ItemRing(item, {}, radius, radius * depth));
        ring.paint = paint;
        for (Vector3& point : ring.points)
            point = center + turn * point;
    }
    return rings;
}

} // namespace

float DetailOf(const Value& item) {
    const Value* detail = item.Variables().Find("detail");
    return detail ? detail->Number() : 1;
}

int AtDetail(const Value& item, int count, int least) {
    // The inner `min` keeps the floor from raising a count that was below it anyway. At half
    // detail with a floor of 4, 12 becomes 6, 6 becomes 4 and 3 stays 3.
    return std::max(std::min(count, least), static_cast<int>(std::lround(static_cast<float>(count) * DetailOf(item))));
}

int Sides(const Value& item) {
    return AtDetail(item, item["sides"].Count(k_defaultSides, 3), k_fewestSimplerSides);
}

Ring ItemRing(const Value& item, Vector3 center, float radiusX, float radiusZ) {
    const int sides = Sides(item);
    const float squareness = item["square"].Number(0);
    // Fewer corners cut more off a round section: the simpler form makes up the area that they lose.
    const float widening =
        1 + (CoverOfCircle(sides) / CoverOfCircle(item["sides"].Count(k_defaultSides, 3)) - 1) * (1 - squareness);
    // Eight sides reduced to four widen the radii by 1.25 / 1.05, about 1.19. At full detail, or
    // with `square` at 1, the factor is 1.
    return EllipseRing(center, radiusX * widening, radiusZ * widening, sides, squareness);
}

Ring EllipseRing(Vector3 center, float radiusX, float radiusZ, int sides, float squareness) {
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        // Starting half a step off the axis puts an edge, not a corner, across +Z: four sides have
        // corners at 45, 135, 225 and 315 degrees.
        const Vector2 point = OnSquaredCircle(Fraction(2 * i + 1, sides) * k_pi, squareness);
        ring.points.push_back(center + Vector3{point.x * radiusX, 0, point.y * radiusZ});
    }
    return ring;
}

Surface JoinRings(std::span<const Ring> rings) {
    Surface surface;
    // A band takes the paint of its first ring, so the last ring's paint shows only on a lid. The
    // next ring must have at least as many points as this one, as they share an index.
    for (size_t band = 0; band + 1 < rings.size(); ++band) {
        const std::vector<Vector3>& low = rings[band].points;
        const std::vector<Vector3>& high = rings[band + 1].points;
        for (size_t i = 0; i < low.size(); ++i) {
            const size_t next = (i + 1) % low.size();
            surface.Add({low[i], low[next], high[next], high[i]}, rings[band].paint);
        }
    }
    return surface;
}

Surface SolidFromRings(std::span<const Ring> rings) {
    Surface surface = JoinRings(rings);
    // Reversed, so that the two lids face opposite ways.
    surface.Add(std::vector(rings.front().points.rbegin(), rings.front().points.rend()), rings.front().paint);
    surface.Add(rings.back().points, rings.back().paint);
    // The winding of the walls depends on the direction in which the caller lists its rings, so
    // the facing is settled here, once the solid is closed.
    surface.FaceOutward();
    return surface;
}

Surface MakeBox(const Value& size, const Value& item) {
    const Vector3 half = size.Triple() / 2;
    const float thinnest = std::min({half.x, half.y, half.z});
    // No more than the thinnest half, or the core below would turn inside out.
    float bevel = std::min(item["bevel"].Number(0), thinnest);
    // A bevel that only softens the edges costs five times the faces of a plain box; one that rounds it off stays.
    if (DetailOf(item) < 1 && bevel < k_shapingBevel * thinnest)
        bevel = 0;
    const int steps = AtDetail(item, item["steps"].Count(1), 1);
    const Vector3 core = half - Vector3{bevel, bevel, bevel};
    std::vector<Ring> rings;
    for (const float end : {-1.0f, 1.0f}) {
        for (int step = 0; step <= steps; ++step) {
            // From -90 to 0 degrees at the bottom and from 0 to 90 at the top. With a half height
            // of 1, a bevel of 0.25 and one step, the rings lie at -1, -0.75, 0.75 and 1.
            const float latitude = Fraction(end < 0 ? step - steps : step, steps) * k_pi / 2;
            rings.push_back(RoundedRectangleRing(end * core.y + std::sin(latitude) * bevel, core,
                                                 std::cos(latitude) * bevel, steps));
        }
    }
    return SolidFromRings(rings);
}

Surface MakeSphere(const Value& radii, const Value& item) {
    const Vector3 radius = radii.Triple();
    const float squareness = item["square"].Number(0);
    const int bands = item["bands"] ? AtDetail(item, item["bands"].Count(2, 2), 2) : Sides(item) / 2 + 1;
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        // Runs from the bottom pole to the top one, where the rings shrink to a point but keep
        // their count. Squareness acts on this upright section as well as on the rings.
        const Vector2 point = OnSquaredCircle(Fraction(band, bands) * k_pi, squareness);
        rings.push_back(ItemRing(item, {0, -point.y * radius.y, 0}, point.x * radius.x, point.x * radius.z));
    }
    return SolidFromRings(rings);
}

Surface MakeCylinder(const Value& size, const Value& item) {
    const float radius = size.Pair().x;
    const float top = size.Pair().y / 2;
    // Within the radius and half the height, so that the profile never runs backwards.
    const float bevel = std::min({item["bevel"].Number(0), radius, top});
    return Revolve({{radius - bevel, -top}, {radius, bevel - top}, {radius, top - bevel}, {radius - bevel, top}}, item);
}

Surface MakeCone(const Value& size, const Value& item) {
    const float top = size.Pair().y / 2;
    return Revolve({{size.Pair().x, -top}, {0, top}}, item);
}

Surface MakeTorus(const Value& radii, const Value& item) {
    constexpr int k_defaultSegments = 12;
    constexpr int k_tubeSides = 6;
    constexpr float k_fullTurn = 360;
    const auto [around, tube] = radii.Pair();
    const float arc = item["arc"].Number(k_fullTurn);
    const int segments = AtDetail(item, item["segments"].Count(k_defaultSegments, 2), 2);
    std::vector<Ring> rings;
    // One ring more than segments. After a full turn the last lies on the first and closes the
    // torus, so only a shorter arc needs lids.
    for (int i = 0; i <= segments; ++i) {
        // Centres the arc on +Z: 180 runs from -90 to 90 degrees.
        const Quaternion turn = Quaternion::Euler({0, arc * (Fraction(i, segments) - 0.5f), 0});
        Ring& ring =
            rings.emplace_back(EllipseRing({}, tube, tube, AtDetail(item, item["sides"].Count(k_tubeSides, 3), 3)));
        // Stands the flat ring upright: its X becomes the height, and its Z points away from the
        // axis.
        for (Vector3& point : ring.points)
            point = turn * Vector3{0, point.x, around + point.z};
    }
    Surface surface = arc < k_fullTurn ? SolidFromRings(rings) : JoinRings(rings);
    surface.FaceOutward();
    return surface;
}

Surface MakeLathe(const Value& rows, const Value& item) {
    return Revolve(ReadRows(rows, 2, 2), item);
}

Surface MakeLoft(const Value& rows, const Value& item) {
    std::vector<Ring> rings;
    for (const Row& row : ReadRows(rows, 3, 5)) {
        // The offsets come last, Z before X, because a row may leave them out: `[1, 2, 1]` is a
        // ring at height 1, centred on the axis, with radii 1 and 0.5.
        const auto [y, width, depth, z, x] = row.numbers;
        rings.push_back(ItemRing(item, {x, y, z}, width / 2, depth / 2));
        rings.back().paint = row.paint;
    }
    return SolidFromRings(rings);
}

Surface MakeLimb(const Value& rows, const Value& item) {
    std::vector<PathPoint> path;
    for (const auto& [numbers, paint] : ReadRows(rows, 4, 4))
        path.push_back({{numbers[0], numbers[1], numbers[2]}, numbers[3], paint});
    if (item["round"].Flag()) {
        // Rounds the end, reverses, rounds what was the start, and reverses back, so the path
        // keeps its direction.
        for (int end = 0; end < 2; ++end) {
            RoundOffEnd(path);
            std::ranges::reverse(path);
        }
    }
    return SolidFromRings(Sweep(path, item));
}

} // namespace bake
