/*
 * Measures how far a point lies from the rim of a patch of ground. The constructor reduces each
 * form to the same three things, a list of points, whether it closes and a radius, so that
 * Distance needs a single rule for them all. No points means no limits; RandomPointNear must not
 * be called on such a region.
 */
#include "tools/bake/shapes/region.h"

#include "platform/math/scalar.h"

#include <algorithm>
#include <limits>

namespace bake {
namespace {

std::vector<Vector2> ReadPoints(const Value& list) {
    std::vector<Vector2> points;
    for (const Value& point : list.Items())
        points.push_back(point.Pair());
    if (points.size() < 2)
        list.Fail("needs at least two points");
    return points;
}

/// Cuts each corner off, which after a few rounds makes a curve.
std::vector<Vector2> CutCorners(const std::vector<Vector2>& line) {
    // The ends stay, so a path still starts and stops where it was drawn. A round doubles the
    // count of points: 3 become 6, then 12.
    std::vector<Vector2> cut{line.front()};
    for (size_t i = 1; i < line.size(); ++i)
        for (const float t : {0.25f, 0.75f})
            cut.push_back(Lerp(line[i - 1], line[i], t));
    cut.push_back(line.back());
    return cut;
}

} // namespace

Value::Keys Region::KeysWith(Value::Keys others) {
    others.insert(others.end(), {"circle", "rect", "path", "width", "polygon", "wobble"});
    return others;
}

// The default wobble has no height but a wave length of 1, because Distance divides by that
// length. If several forms are given, the first in the order below counts.
Region::Region(const Value& source) : m_wobble(source["wobble"].Pair({0, 1})) {
    if (const Value circle = source["circle"]) {
        m_points = {{circle.At(0).Number(), circle.At(1).Number()}};
        m_radius = circle.At(2).Number();
    } else if (const Value rect = source["rect"]) {
        // Centre, then full width and depth: `[1, 2, 4, 6]` reaches from (-1, -1) to (3, 5).
        const float x = rect.At(0).Number(), z = rect.At(1).Number(), w = rect.At(2).Number() / 2,
                    d = rect.At(3).Number() / 2;
        m_points = {{x - w, z - d}, {x + w, z - d}, {x + w, z + d}, {x - w, z + d}};
        m_closed = true;
    } else if (const Value path = source["path"]) {
        m_points = CutCorners(CutCorners(ReadPoints(path)));
        m_radius = source.Required("width").Number() / 2;
    } else if (const Value polygon = source["polygon"]) {
        m_points = ReadPoints(polygon);
        m_closed = true;
    }
}

float Region::Distance(Vector3 point) const {
    // The lowest number there is counts as deep inside, however far in a caller wants a point to
    // be.
    if (IsEverywhere())
        return std::numeric_limits<float>::lowest();
    const Vector2 flat{point.x, point.z};
    // An open line has one segment fewer than points, a closed one also runs back to its start.
    // The single point of a circle still needs one segment, from itself to itself.
    const float toLine = DistanceToLine(flat, m_closed ? m_points.size() : std::max<size_t>(m_points.size() - 1, 1));
    // A positive stray adds to the distance and so draws the rim inwards.
    const float stray = m_wobble.x * GradientNoise(flat.x / m_wobble.y, flat.y / m_wobble.y);
    return (m_closed && Encloses(flat) ? -toLine : toLine) - m_radius + stray;
}

float Region::DistanceToLine(Vector2 point, size_t segments) const {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 from = m_points[i];
        const Vector2 span = m_points[(i + 1) % m_points.size()] - from;
        // A segment without length would divide by zero; it is treated as its starting point.
        const float along = Dot(span, span) > 0 ? std::clamp(Dot(point - from, span) / Dot(span, span), 0.0f, 1.0f) : 0;
        nearest = std::min(nearest, (from + span * along - point).Length());
    }
    return nearest;
}

bool Region::Encloses(Vector2 point) const {
    bool inside = false;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Vector2 a = m_points[i], b = m_points[(i + 1) % m_points.size()];
        // Counts the edges that a ray towards +X crosses: an odd number means inside. The first
        // test also skips level edges, for which the division would be by zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

Vector3 Region::RandomPointNear(Dice dice) const {
    const auto roll = [&](float Vector2::* axis, std::string_view salt) {
        // The rectangle reaches `m_radius` past the outermost points. In a circle or a slanting
        // path the result can miss the region itself, which Distance can tell.
        const auto [low, high] = std::ranges::minmax(m_points, {}, axis);
        return dice.Fork(salt).Roll(low.*axis - m_radius, high.*axis + m_radius);
    };
    return {roll(&Vector2::x, "x"), 0, roll(&Vector2::y, "z")};
}

} // namespace bake
