#pragma once

#include "tools/bake/shapes/surface.h"

namespace bake {

/// One cross-section of a solid.
struct Ring {
    std::vector<Vector3> points;
    /// The colour from this ring to the next.
    std::optional<Color> paint;
};

/// How many sides an item asks its round shape to have, at the detail of the form being baked.
int Sides(const Value& item);
/// A count of sides, bands or cells that the simpler form of a model scales by its `detail`, and keeps from `least` up.
int AtDetail(const Value& item, int count, int least);
/// The share of detail at which the model is being baked: 1, or less for its simpler form.
float DetailOf(const Value& item);

/// The ring of an item's `sides` and `square`, of the area that it has in the model's full form.
Ring ItemRing(const Value& item, Vector3 center, float radiusX, float radiusZ);

/// Points around the Y axis with a flat side to the front. `squareness` runs from 0, an ellipse, to 1, nearly a
/// rectangle.
Ring EllipseRing(Vector3 center, float radiusX, float radiusZ, int sides, float squareness = 0);

/// The walls between rings of equally many points.
Surface JoinRings(std::span<const Ring> rings);
/// The walls and a lid on each end.
Surface SolidFromRings(std::span<const Ring> rings);

// Solids made of rings. Each takes the value of its own key, and the whole item for its options.

Surface MakeBox(const Value& size, const Value& item);
Surface MakeSphere(const Value& radii, const Value& item);
Surface MakeCylinder(const Value& size, const Value& item);
Surface MakeCone(const Value& size, const Value& item);
Surface MakeTorus(const Value& radii, const Value& item);
Surface MakeLathe(const Value& rows, const Value& item);
Surface MakeLoft(const Value& rows, const Value& item);
Surface MakeLimb(const Value& rows, const Value& item);

} // namespace bake
