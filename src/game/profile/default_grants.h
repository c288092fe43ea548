#pragma once

#include "game/profile/api/user_profile.h"

namespace game {

/// Gives a profile whatever free items, cards and first choices it lacks, and refills wheel slots whose dance or
/// sticker has left the catalog. It takes nothing away, raises no event and writes nothing; it answers the values it
/// changed.
std::vector<BackendValue*> GrantDefaults(UserProfile& profile);

} // namespace game
