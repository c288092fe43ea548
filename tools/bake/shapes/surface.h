#pragma once

#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "tools/bake/source/value.h"

#include <functional>
#include <optional>

namespace bake {

struct Corner {
    Vector3 position;
    Vector3 normal;
    Color color;
};

/// A convex polygon, with its corners in the order that `Mesh` wants.
struct Face {
    std::vector<Corner> corners;
    /// Set where the face does not take the colour of its shape.
    std::optional<Color> paint;

    /// Points out of the front, and is as long as the face is large.
    Vector3 AreaVector() const;
    Vector3 Normal() const;
    Vector3 Center() const;
};

struct SurfaceHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    std::optional<Color> paint;
};

/// Loose faces: the form in which shapes are bent, cut and painted before they become a mesh.
struct Surface {
    /// Negative inside some volume, positive outside.
    using Field = std::function<float(Vector3)>;

    std::vector<Face> faces;

    /// Drops repeated points, and the face if fewer than three are left.
    void Add(std::span<const Vector3> points, std::optional<Color> paint = {});
    void Add(std::initializer_list<Vector3> points, std::optional<Color> paint = {}) { Add(std::span(points), paint); }
    void Append(Surface other);

    void MovePoints(const std::function<Vector3(Vector3)>& move);
    /// Also under a reflection, fronts stay outside.
    void Transform(const Matrix4& matrix);
    /// Turns a closed surface right side out.
    void FaceOutward();
    /// Faces that meet at less than `smoothAngle` degrees share their normals.
    void CalculateNormals(float smoothAngle);

    /// Splits faces where the field changes sign, and takes the inner pieces out.
    Surface TakeInside(const Field& field);
    /// Removes what lies beyond a plane, and closes the opening, which must be convex.
    void CutOff(Vector3 normal, float distance);

    Bounds Extent() const;
    /// The nearest front face along a ray.
    std::optional<SurfaceHit> Raycast(Vector3 origin, Vector3 direction) const;
};

/// Chance that depends on a position only, so that faces which share a point agree about it.
Dice DiceAt(Dice dice, Vector3 point);

} // namespace bake
