/*
 * Looks up a region's display name by translating its key on each call.
 */
#include "game/multiplayer/api/region_information.h"

#include "game/app/api/localization.h"

namespace game {

std::string RegionInformation::RegionNameLocalized() const {
    return Translate(regionNameKey);
}

} // namespace game
