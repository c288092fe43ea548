/*
 * Builds, bends, cuts and probes shapes made of loose polygons, which share no corners and are
 * matched by position alone. `CalculateNormals` belongs after the adding, moving and cutting,
 * because `Add` leaves normals blank and `MovePoints` does not update them. `CutOff` rests on
 * `TakeInside`, which splits faces through `Clip`, and then closes the hole through `Add`. The
 * order of a face's corners decides which side is its front, so code that mirrors or cuts has to
 * keep that order.
 */
#include "tools/bake/shapes/surface.h"

#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bake {
namespace {

/// Points closer than this are one point.
constexpr float k_weld = 1e-4f;

using Cell = std::array<long, 3>;

Cell CellOf(Vector3 point) {
    return {std::lround(point.x / k_weld), std::lround(point.y / k_weld), std::lround(point.z / k_weld)};
}

void TurnOver(Face& face) {
    std::ranges::reverse(face.corners);
}

/// The piece of a face where `side` times the field is not positive.
Face Clip(const Face& face, std::span<const float> field, float side) {
    // `field` holds one value per corner. A corner at exactly zero goes into both pieces, and a
    // new one is made only where the signs strictly differ, so none is doubled.
    Face piece{{}, face.paint};
    for (size_t i = 0; i < field.size(); ++i) {
        const size_t next = (i + 1) % field.size();
        const Corner& a = face.corners[i];
        const Corner& b = face.corners[next];
        if (field[i] * side <= 0)
            piece.corners.push_back(a);
        if (field[i] * field[next] < 0) {
            // With -1 at `a` and 3 at `b`, `t` is 0.25.
            const float t = field[i] / (field[i] - field[next]);
            piece.corners.push_back(
                {Lerp(a.position, b.position, t), Lerp(a.normal, b.normal, t).Normalized(), Lerp(a.color, b.color, t)});
        }
    }
    return piece;
}

// Works for convex faces, with the point already in their plane. The slack lets a hit on a shared
// edge count, so that a ray does not slip between two faces.
bool Contains(const Face& face, Vector3 normal, Vector3 point) {
    constexpr float k_slack = 1e-6f;
    for (size_t i = 0; i < face.corners.size(); ++i) {
        const Vector3 from = face.corners[i].position;
        const Vector3 to = face.corners[(i + 1) % face.corners.size()].position;
        if (Dot(Cross(to - from, point - from), normal) < -k_slack)
            return false;
    }
    return true;
}

} // namespace

// Forks by cell and not by raw coordinates, so that rounding noise does not change the outcome.
// Negative coordinates wrap round in the cast, which is still repeatable.
Dice DiceAt(Dice dice, Vector3 point) {
    for (const long coordinate : CellOf(point))
        dice = dice.Fork(static_cast<uint32_t>(coordinate));
    return dice;
}

Vector3 Face::AreaVector() const {
    Vector3 sum;
    for (size_t i = 2; i < corners.size(); ++i)
        sum += Cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    return sum / 2;
}

Vector3 Face::Normal() const {
    // Not `Normalized`, which would give up on the tiny faces of eyes and buttons.
    const Vector3 area = AreaVector();
    const float size = area.Length();
    return size > 0 ? area / size : Vector3{0, 1, 0};
}

Vector3 Face::Center() const {
    Vector3 sum;
    for (const Corner& corner : corners)
        sum += corner.position;
    return sum / static_cast<float>(corners.size());
}

void Surface::Add(std::span<const Vector3> points, std::optional<Color> paint) {
    Face face{{}, paint};
    // The last point is compared with the first. A quad with two equal neighbours thus becomes a
    // triangle.
    for (size_t i = 0; i < points.size(); ++i)
        if (Distance(points[i], points[(i + 1) % points.size()]) > k_weld)
            face.corners.push_back({points[i], {}, {}});
    if (face.corners.size() >= 3)
        faces.push_back(std::move(face));
}

void Surface::Append(Surface other) {
    std::ranges::move(other.faces, std::back_inserter(faces));
}

// Runs once per corner, so `move` must give equal results for equal points, or faces that met
// there come apart.
void Surface::MovePoints(const std::function<Vector3(Vector3)>& move) {
    for (Face& face : faces)
        for (Corner& corner : face.corners)
            corner.position = move(corner.position);
}

void Surface::Transform(const Matrix4& matrix) {
    // Cross products of the moved axes, over the determinant, keep normals perpendicular under
    // uneven scaling: doubling x takes (1, 1, 0) to (0.5, 1, 0) before normalizing. The matrix
    // must not flatten space, which would make the determinant 0.
    const Vector3 x = matrix.TransformVector({1, 0, 0});
    const Vector3 y = matrix.TransformVector({0, 1, 0});
    const Vector3 z = matrix.TransformVector({0, 0, 1});
    const float determinant = Dot(Cross(x, y), z);
    for (Face& face : faces) {
        for (auto& [position, normal, color] : face.corners) {
            position = matrix.TransformPoint(position);
            normal =
                ((Cross(y, z) * normal.x + Cross(z, x) * normal.y + Cross(x, y) * normal.z) / determinant).Normalized();
        }
        if (determinant < 0)
            TurnOver(face);
    }
}

void Surface::FaceOutward() {
    // Adds up to three times the enclosed volume, negative if the faces point inward. The faces
    // must already agree with each other, since they are turned all together or not at all.
    float volume = 0;
    for (const Face& face : faces)
        volume += Dot(face.AreaVector(), face.Center());
    if (volume < 0)
        std::ranges::for_each(faces, TurnOver);
}

void Surface::CalculateNormals(float smoothAngle) {
    std::map<Cell, std::vector<Vector3>> normalsAt;
    if (smoothAngle > 0)
        for (const Face& face : faces)
            for (const Corner& corner : face.corners)
                normalsAt[CellOf(corner.position)].push_back(face.Normal());

    // Compares cosines: 30 degrees gives about 0.87, so the sides of a cube, whose product is 0,
    // keep hard edges. At 0 degrees the map is empty and corners take their own face's normal.
    const float leastAgreement = std::cos(smoothAngle * k_degreesToRadians);
    for (Face& face : faces) {
        const Vector3 own = face.Normal();
        for (Corner& corner : face.corners) {
            Vector3 sum;
            if (const auto shared = normalsAt.find(CellOf(corner.position)); shared != normalsAt.end())
                for (const Vector3 normal : shared->second)
                    sum += Dot(normal, own) >= leastAgreement ? normal : Vector3{};
            corner.normal = sum.Length() > k_weld ? sum.Normalized() : own;
        }
    }
}

Surface Surface::TakeInside(const Field& field) {
    Surface inside;
    std::vector<Face> outside;
    std::vector<float> values;
    for (Face& face : faces) {
        values.clear();
        for (const Corner& corner : face.corners) {
            const float value = field(corner.position);
            // Snaps near misses to zero, so that a cut close to a corner leaves no sliver.
            values.push_back(std::abs(value) < k_weld ? 0 : value);
        }
        const auto [least, most] = std::ranges::minmax(values);
        if (most <= 0) {
            inside.faces.push_back(std::move(face));
        } else if (least >= 0) {
            outside.push_back(std::move(face));
        } else {
            inside.faces.push_back(Clip(face, values, 1));
            outside.push_back(Clip(face, values, -1));
        }
    }
    faces = std::move(outside);
    return inside;
}

void Surface::CutOff(Vector3 normal, float distance) {
    // Positive past the plane, so `TakeInside` returns what is kept and leaves the removed part in
    // `faces`. `normal` must have length 1.
    const auto beyond = [&](Vector3 point) { return Dot(point, normal) - distance; };
    Surface kept = TakeInside(beyond);
    const bool removedAny = !faces.empty();
    *this = std::move(kept);

    Face rim;
    for (const Face& face : faces)
        std::ranges::copy_if(face.corners, std::back_inserter(rim.corners),
                             [&](const Corner& corner) { return std::abs(beyond(corner.position)) < k_weld; });
    if (!removedAny || rim.corners.empty())
        return;

    const Vector3 center = rim.Center();
    const Vector3 across = rim.corners[0].position - center;
    const Vector3 along = Cross(normal, across);
    std::vector<Vector3> points;
    for (const Corner& corner : rim.corners)
        points.push_back(corner.position);
    // Sorting by angle, counter-clockwise about `normal`, makes the lid face outward. Corners that
    // came from several faces end up side by side, where `Add` merges them.
    std::ranges::sort(
        points, {}, [&](Vector3 point) { return std::atan2(Dot(point - center, along), Dot(point - center, across)); });
    Add(points);
}

Bounds Surface::Extent() const {
    if (faces.empty())
        return {};
    Bounds bounds{faces[0].corners[0].position, {}};
    for (const Face& face : faces)
        for (const Corner& corner : face.corners)
            bounds.Encapsulate(corner.position);
    return bounds;
}

std::optional<SurfaceHit> Surface::Raycast(Vector3 origin, Vector3 direction) const {
    std::optional<SurfaceHit> nearest;
    for (const Face& face : faces) {
        const Vector3 normal = face.Normal();
        const float approach = Dot(normal, direction);
        if (approach >= 0)
            continue;
        // Counted in lengths of `direction`: from a height of 3 along (0, -2, 0), the ground is at
        // 1.5.
        const float distance = Dot(face.Center() - origin, normal) / approach;
        const Vector3 point = origin + direction * distance;
        if (distance >= 0 && (!nearest || distance < nearest->distance) && Contains(face, normal, point))
            nearest = {point, normal, distance, face.paint};
    }
    return nearest;
}

} // namespace bake
