#pragma once

#include "game/ai/api/visual_detectable_entity.h"

// Stands in for the building system's pieces, until building is built: what characters feel of them underfoot.

namespace game {

enum class PlaceType : uint8_t { Floor, Stairs, Wall };
ENUM_NAMES(PlaceType, Floor, Stairs, Wall);

/// A piece that has been built.
class PlaceInstantiatedHandle final : public Component {
public:
    PlaceType placeType = PlaceType::Floor;
    /// Marks the piece's cell of the grid.
    Ref<Transform> pointForGetWorldCellIndex;

    void Describe(Fields& fields) override {
        fields.Required("placeType", placeType);
        fields.Required("pointForGetWorldCellIndex", pointForGetWorldCellIndex);
    }
};

/// On each collider of a built piece.
class PieceMarker final : public Component {};

} // namespace game
