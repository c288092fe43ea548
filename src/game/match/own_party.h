#pragma once

#include <string>
#include <vector>

/// The player's party, as far as a match cares. It counts once it has a second member.
namespace game::OwnParty {

bool IsReady();
bool IsHost();
bool IsGuest();
bool IsMember(const std::string& profileId);
/// Profile ids; empty without a party.
std::vector<std::string> Members();

} // namespace game::OwnParty
