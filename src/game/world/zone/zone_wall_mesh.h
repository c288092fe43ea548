#pragma once

#include "game/core/prelude.h"
#include "platform/model/mesh.h"

namespace game {

/// An open upright ring of radius 1 from height 0 to 1, whose u runs once around and whose v runs from its top to its
/// foot, as the zone's wall shader reads them. The zone's scale makes it its size.
platform::Mesh MakeZoneWallMesh(int sides = 128);

} // namespace game
