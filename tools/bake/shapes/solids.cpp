/*
 * Lists the kinds of shape and finds the one that an item asks for; it also makes those that are
 * not plain stacks of round rings. An extrusion passes through ReadOutline, Inset and Triangulate,
 * and the last two depend on the counter-clockwise order that the first establishes. Walls are put
 * together from cells, and rocks from a ball whose corners are pushed in and out. FindShapeKind
 * ties each key to its options and its maker.
 */
#include "tools/bake/shapes/solids.h"

#include "tools/bake/shapes/rings.h"
#include "tools/bake/shapes/terrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <set>

namespace bake {
namespace {

using Outline = std::vector<Vector2>;

/// Positive when a, b, c turn counter-clockwise.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    // Twice the signed area of the triangle: (0, 0), (1, 0), (0, 1) gives 1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Counter-clockwise. With `symmetric`, the points are one half, and the other half is their mirror image.
Outline ReadOutline(const Value& points, bool symmetric) {
    Outline outline;
    for (const Value& point : points.Items())
        outline.push_back(point.Pair());
    // Walks back from the last point, so that the mirrored half carries on where the drawn one
    // ends. Points on the axis are not doubled: (0, 0), (1, 0), (0, 1) only gains (-1, 0).
    for (size_t i = symmetric ? outline.size() : 0; i-- > 0;)
        if (outline[i].x != 0)
            outline.push_back({-outline[i].x, outline[i].y});
    if (outline.size() < 3)
        points.Fail("an outline needs at least three points");

    // Twice the area, as a fan of triangles from the first point. In a hollow outline some count
    // negative, but the sum keeps the right sign.
    float area = 0;
    for (size_t i = 2; i < outline.size(); ++i)
        area += Turn(outline[0], outline[i - 1], outline[i]);
    if (area < 0)
        std::ranges::reverse(outline);
    return outline;
}

Outline Inset(const Outline& outline, float distance) {
    constexpr float k_sharpestMitre = 0.3f;
    // The left side of an edge, which is the inside only while the outline runs counter-clockwise.
    const auto inward = [](Vector2 from, Vector2 to) { return Vector2{from.y - to.y, to.x - from.x}.Normalized(); };
    Outline inset;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 before = inward(outline[(i + outline.size() - 1) % outline.size()], outline[i]);
        const Vector2 after = inward(outline[i], outline[(i + 1) % outline.size()]);
        // Dividing by 1 + dot moves both edges in by exactly `distance`: a square corner goes in
        // by that much along each axis. At a sharp tip the divisor nears 0, so the limit stops the
        // corner from shooting across the shape.
        inset.push_back(outline[i] + (before + after) * (distance / std::max(1 + Dot(before, after), k_sharpestMitre)));
    }
    return inset;
}

/// By clipping ears. Fails on an outline that crosses itself.
std::vector<std::array<size_t, 3>> Triangulate(const Outline& outline, const Value& source) {
    // The corners not yet cut off, as indices into the outline. The triangles keep these indices,
    // so they fit any ring with the same points in the same order.
    std::vector<size_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<size_t, 3> corner) {
        const Vector2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
        const auto isCovered = [&](size_t other) {
            const Vector2 p = outline[other];
            // A point on the very edge of the triangle counts as covered; the triangle's own
            // corners are left out.
            return std::ranges::count(corner, other) == 0 && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 &&
                   Turn(c, a, p) >= 0;
        };
        // The corner must turn left, as an inward one would span a triangle outside the outline.
        return Turn(a, b, c) > 0 && std::ranges::none_of(left, isCovered);
    };

    std::vector<std::array<size_t, 3>> triangles;
    while (left.size() > 3) {
        size_t ear = 0;
        // Starts again from the first corner after each cut, since removing an ear can make its
        // neighbours into ears. A full round without one is an error.
        while (!isEar(cornerAt(ear)))
            if (++ear == left.size())
                source.Fail("the outline crosses itself");
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + static_cast<ptrdiff_t>(ear));
    }
    triangles.push_back(cornerAt(0));
    return triangles;
}

/// Takes an outline drawn in the XY plane to the view that it was meant for.
void TurnToView(Surface& surface, const Value& view) {
    const std::string name = view ? view.Text() : "front";
    if (name == "side")
        surface.MovePoints([](Vector3 p) { return Vector3{p.z, p.y, p.x}; });
    else if (name == "top")
        surface.MovePoints([](Vector3 p) { return Vector3{p.x, p.z, p.y}; });
    else if (name != "front")
        view.Fail("a view is front, side or top");
}

Surface MakeExtrusion(const Value& points, const Value& item) {
    const Outline outline = ReadOutline(points, item["symmetric"].Flag());
    const float half = item.Required("depth").Number() / 2;
    // At half the depth the two middle rings meet; more would make them pass each other.
    const float bevel = std::min(item["bevel"].Number(0), half);
    const Outline lid = Inset(outline, bevel);
    const auto ringAt = [](const Outline& shape, float z) {
        Ring ring;
        for (const Vector2 point : shape)
            ring.points.push_back({point.x, point.y, z});
        return ring;
    };
    // From back to front. A depth of 2 with a bevel of 0.25 puts them at -1, -0.75, 0.75 and 1.
    const std::array rings{ringAt(lid, -half), ringAt(outline, bevel - half), ringAt(outline, half - bevel),
                           ringAt(lid, half)};

    Surface surface = JoinRings(rings);
    // The outline may be hollow, so the lids are made of triangles. One set serves both, as Inset
    // keeps the count and order of the points; the back takes them in reverse to face the other
    // way.
    for (const auto [a, b, c] : Triangulate(outline, points)) {
        surface.Add({rings.back().points[a], rings.back().points[b], rings.back().points[c]});
        surface.Add({rings.front().points[c], rings.front().points[b], rings.front().points[a]});
    }
    // Swapping two axes mirrors the surface and so flips its winding, which is why the facing is
    // settled only afterwards.
    TurnToView(surface, item["view"]);
    surface.FaceOutward();
    return surface;
}

/// An ellipse with one side, which faces +Z: the cheap way to draw eyes, dots and badges.
Surface MakeDisc(const Value& radii, const Value& item) {
    Surface surface;
    surface.Add(ItemRing(item, {}, radii.Pair().x, radii.Pair().y).points);
    // A quarter turn about X. The minus makes it a turn and not a mirroring, so the corners run
    // counter-clockwise as seen from +Z.
    surface.MovePoints([](Vector3 p) { return Vector3{p.x, -p.z, 0}; });
    return surface;
}

/// A ramp that rises towards +Z.
Surface MakeWedge(const Value& size, const Value&) {
    const auto [x, y, z] = size.Triple() / 2;
    // A triangle seen from the side: low front, low back, high back. Two of them, joined as rings,
    // make the whole ramp.
    const auto side = [&](float at) { return Ring{{{at, -y, -z}, {at, -y, z}, {at, y, z}}, {}}; };
    return SolidFromRings(std::array{side(-x), side(x)});
}

/// A slab that stands on the origin, with rectangular openings. It is a grid of cells, each solid or open.
Surface MakeWall(const Value& size, const Value& item) {
    const Vector3 extent = size.Triple();
    // Sets sort the edges and merge equal ones, so openings that line up share a column or a row.
    std::set<float> columnEdges{-extent.x / 2, extent.x / 2};
    std::set<float> rowEdges{0, extent.y};
    std::vector<std::pair<Vector2, Vector2>> holes;
    for (const Value& hole : item["holes"].Items()) {
        // A hole is the middle of its foot, then width and height: `[0, 0, 1, 2]` spans x from
        // -0.5 to 0.5 and y from 0 to 2.
        const Vector2 low{hole.At(0).Number() - hole.At(2).Number() / 2, hole.At(1).Number()};
        const Vector2 high = low + Vector2{hole.At(2).Number(), hole.At(3).Number()};
        holes.emplace_back(low, high);
        columnEdges.insert({low.x, high.x});
        rowEdges.insert({low.y, high.y});
    }
    const auto isSolid = [&](Vector2 p) {
        const auto isIn = [&](const auto& hole) {
            return p.x > hole.first.x && p.x < hole.second.x && p.y > hole.first.y && p.y < hole.second.y;
        };
        // Beyond the wall counts as open, so its outer rim gets side faces by the same test as an
        // opening, and a hole may reach past the edge.
        return std::abs(p.x) < extent.x / 2 && p.y > 0 && p.y < extent.y && std::ranges::none_of(holes, isIn);
    };

    Surface surface;
    const auto at = [&](Vector2 p, float side) { return Vector3{p.x, p.y, side * extent.z / 2}; };
    for (auto x = columnEdges.begin(); std::next(x) != columnEdges.end(); ++x) {
        for (auto y = rowEdges.begin(); std::next(y) != rowEdges.end(); ++y) {
            const std::array<Vector2, 4> cell{
                {{*x, *y}, {*std::next(x), *y}, {*std::next(x), *std::next(y)}, {*x, *std::next(y)}}};
            const Vector2 center = (cell[0] + cell[2]) / 2;
            if (!isSolid(center))
                continue;
            // Nothing turns the faces of a wall outward later, so the order of corners matters
            // here: counter-clockwise from the front, and reversed for the back.
            surface.Add({at(cell[0], 1), at(cell[1], 1), at(cell[2], 1), at(cell[3], 1)});
            surface.Add({at(cell[3], -1), at(cell[2], -1), at(cell[1], -1), at(cell[0], -1)});
            for (size_t i = 0; i < cell.size(); ++i) {
                constexpr float k_justBeyond = 1e-3f;
                const Vector2 from = cell[i], to = cell[(i + 1) % cell.size()], middle = (from + to) / 2;
                // Looks a little way across the edge. Only where that is open does the cell need a
                // side; between two solid cells it would be hidden inside the wall.
                if (!isSolid(middle + (middle - center).Normalized() * k_justBeyond))
                    surface.Add({at(from, -1), at(to, -1), at(to, 1), at(from, 1)});
            }
        }
    }
    return surface;
}

Surface Icosahedron() {
    constexpr int k_belt = 10;
    const auto beltPoint = [](int i) {
        // The remainder gives a point past the end of the belt the very same numbers as the one at
        // its start, which matters because rocks roll their dice by position.
        const float angle = static_cast<float>(i % k_belt) * 2 * std::numbers::pi_v<float> / k_belt;
        return Vector3{std::sin(angle), i % 2 == 0 ? 0.5f : -0.5f, std::cos(angle)}.Normalized();
    };
    Surface surface;
    for (int i = 0; i < k_belt; i += 2) {
        // Each round adds one triangle at the top, two in the belt and one at the bottom; five
        // rounds make 20. Belt points alternate between an upper and a lower ring, 36 degrees
        // apart.
        surface.Add({beltPoint(i), beltPoint(i + 2), {0, 1, 0}});
        surface.Add({beltPoint(i), beltPoint(i + 1), beltPoint(i + 2)});
        surface.Add({beltPoint(i + 1), beltPoint(i + 3), beltPoint(i + 2)});
        surface.Add({beltPoint(i + 3), beltPoint(i + 1), {0, -1, 0}});
    }
    return surface;
}

Surface SubdivideBall(const Surface& ball) {
    Surface finer;
    for (const Face& face : ball.faces) {
        const Vector3 a = face.corners[0].position, b = face.corners[1].position, c = face.corners[2].position;
        // Midpoints are pushed out to the unit ball. The two faces at an edge get exactly the same
        // midpoint, as a + b equals b + a, so no cracks open.
        const Vector3 ab = (a + b).Normalized(), bc = (b + c).Normalized(), ca = (c + a).Normalized();
        finer.Add({a, ab, ca});
        finer.Add({b, bc, ab});
        finer.Add({c, ca, bc});
        finer.Add({ab, bc, ca});
    }
    return finer;
}

Surface MakeRock(const Value& radii, const Value& item) {
    constexpr float k_defaultRoughness = 0.18f;
    const float roughness = item["rough"].Number(k_defaultRoughness);
    const Vector3 radius = radii.Triple();
    Surface surface = Icosahedron();
    // Each level makes four faces of one: 20, 80, 320. This is the item's own `detail` key, not
    // the variable that DetailOf reads.
    for (int level = item["detail"].Count(0, 0); level > 0; --level)
        surface = SubdivideBall(surface);
    surface.MovePoints([&](Vector3 point) {
        // One roll for all three axes moves a corner along its line from the centre. Faces that
        // share the corner get the same roll, so the rock stays closed.
        return Scale(point, radius) * DiceAt(item.Chance(), point).Roll(1 - roughness, 1 + roughness);
    });
    return surface;
}

} // namespace

const ShapeKind* FindShapeKind(const Value& item) {
    // Static, because the returned pointer leads into this list and must outlive the call. The
    // number that ends some rows is the `vary` that BuildShape uses when the style sets none.
    static const std::vector<ShapeKind> k_kinds{
        {"box", {"bevel", "steps"}, MakeBox},
        {"sphere", {"sides", "bands", "square"}, MakeSphere},
        {"cylinder", {"sides", "bevel", "square"}, MakeCylinder},
        {"cone", {"sides", "square"}, MakeCone},
        {"torus", {"sides", "segments", "arc"}, MakeTorus},
        {"lathe", {"sides", "square"}, MakeLathe},
        {"loft", {"sides", "square"}, MakeLoft},
        {"limb", {"sides", "square", "flatten", "round"}, MakeLimb},
        {"extrude", {"depth", "bevel", "view", "symmetric"}, MakeExtrusion},
        {"disc", {"sides", "square"}, MakeDisc},
        {"wedge", {}, MakeWedge},
        {"wall", {"holes"}, MakeWall},
        {"rock", {"rough", "detail"}, MakeRock, 0.05f},
        {"terrain", {"cell", "areas", "floor"}, MakeTerrain, 0.025f},
    };
    // In an item with the keys of several kinds, the one listed first wins.
    const auto kind = std::ranges::find_if(
        k_kinds, [&](const ShapeKind& candidate) { return static_cast<bool>(item[candidate.name]); });
    return kind == k_kinds.end() ? nullptr : &*kind;
}

} // namespace bake
