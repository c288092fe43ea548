/*
 * Turns shapes between mesh, box and world space and bounds them with axis-aligned boxes. A placed
 * mesh stays in its own space: queries come in by projecting on the frame's axes and then dividing
 * by its scale, and triangles go out by scaling first, then turning and moving. The division needs
 * a scale without zeros, but negative parts, which mirror the mesh, are allowed for.
 */
#include "platform/physics/geometry/shape.h"

#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

constexpr float k_leastDoubleArea = 1e-12f;

Vector3 Divide(Vector3 a, Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

} // namespace

OrientedBox::OrientedBox(Vector3 center, Vector3 halfSize, const Quaternion& rotation)
    : center(center),
      halfSize(halfSize),
      axes{rotation * Vector3{1, 0, 0}, rotation * Vector3{0, 1, 0}, rotation * Vector3{0, 0, 1}} {}

std::array<Vector3, 8> OrientedBox::Corners() const {
    std::array<Vector3, 8> corners;
    // Corner 5, binary 101, is at +x, -y, +z.
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = ToWorld(Scale(halfSize, {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f}));
    return corners;
}

Vector3 Triangle::Normal() const {
    // The cross product's length is twice the area, so slivers at or below the limit give zero
    // instead of a division by almost nothing.
    const Vector3 normal = Cross(b - a, c - a);
    const float length = normal.Length();
    return length > k_leastDoubleArea ? normal / length : Vector3{};
}

Vector3 PlacedMesh::ToLocalDirection(Vector3 v) const {
    return Divide(frame.ToLocalDirection(v), frame.halfSize);
}

Bounds PlacedMesh::ToLocal(const Bounds& bounds) const {
    const Vector3 reach{Dot(Abs(frame.axes[0]), bounds.extents), Dot(Abs(frame.axes[1]), bounds.extents),
                        Dot(Abs(frame.axes[2]), bounds.extents)};
    // Abs keeps extents positive under mirroring: a reach of 3 over a scale of -2 gives 1.5.
    return {ToLocal(bounds.center), Abs(Divide(reach, frame.halfSize))};
}

Triangle PlacedMesh::ToWorld(const Triangle& triangle) const {
    const Vector3 scale = frame.halfSize;
    const auto place = [&](Vector3 point) { return frame.ToWorld(Scale(point, scale)); };
    // One or three negative parts reverse the winding, so b and c trade places to keep the normal
    // out of the front; two amount to a half turn.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    return {place(triangle.a), place(mirrored ? triangle.c : triangle.b), place(mirrored ? triangle.b : triangle.c)};
}

Bounds BoundsOf(const Capsule& capsule) {
    const float radius = capsule.radius;
    return {(capsule.a + capsule.b) * 0.5f, Abs(capsule.b - capsule.a) * 0.5f + Vector3{radius, radius, radius}};
}

Bounds BoundsOf(const OrientedBox& box) {
    const Vector3 half = box.halfSize;
    return {box.center, Abs(box.axes[0] * half.x) + Abs(box.axes[1] * half.y) + Abs(box.axes[2] * half.z)};
}

Bounds BoundsOf(const Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    return Bounds::FromMinMax(Min(a, Min(b, c)), Max(a, Max(b, c)));
}

Bounds BoundsOf(const PlacedMesh& mesh) {
    const Bounds local = mesh.tree->LocalBounds();
    OrientedBox box = mesh.frame;
    box.center = mesh.frame.ToWorld(Scale(local.center, mesh.frame.halfSize));
    // Half sizes may be negative here; the box's BoundsOf takes absolute values.
    box.halfSize = Scale(local.extents, mesh.frame.halfSize);
    return BoundsOf(box);
}

Bounds BoundsOf(const Shape& shape) {
    return std::visit([](const auto& actual) { return BoundsOf(actual); }, shape);
}

void AppendConvexParts(const Shape& shape, const Bounds& bounds, std::vector<Convex>& parts) {
    ForEachConvexPart(shape, bounds, [&](const auto& part) { parts.emplace_back(part); });
}

} // namespace platform
