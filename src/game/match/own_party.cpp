/*
 * Answers questions about the party by asking the friends system anew each time, and keeps no
 * state of its own. The answers depend on IsReady, so without a ready party they are false or
 * empty.
 */
#include "game/match/own_party.h"

#include "game/app/api/game.h"
#include "game/meta/api/friends_system.h"

namespace game::OwnParty {

bool IsReady() {
    const GameCoreHandle& hub = Game::CoreHandle();
    // Presence is tested first, because the hub may hold no friends system.
    return hub.Has<IFriendsSystem>() && hub.FriendsSystem().IsPartyActiveAndReady();
}

bool IsHost() {
    return IsReady() && Game::CoreHandle().FriendsSystem().IsHost();
}

bool IsGuest() {
    // Without a ready party the player is neither host nor guest, so this is not just the opposite
    // of IsHost.
    return IsReady() && !IsHost();
}

bool IsMember(const std::string& profileId) {
    return !profileId.empty() && std::ranges::count(Members(), profileId) > 0;
}

std::vector<std::string> Members() {
    return IsReady() ? Game::CoreHandle().FriendsSystem().GetAllPlayersInParty() : std::vector<std::string>();
}

} // namespace game::OwnParty
