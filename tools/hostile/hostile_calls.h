#pragma once

#include "platform/rooms/remote_call.h"
#include "platform/scene/world.h"

#include <array>
#include <string>
#include <vector>

/// What a hostile player of a room sends: every remote call that the room's live objects declare, called wrongly.
/// The in-process tests and the hostile client of the hosted tests draw on the same list.
namespace tools {

/// Whom the values name: the hostile player's own actor and the character that it claims as its own, whose hits and
/// deaths it tells of, and a character of another player.
struct HostileNames {
    platform::ActorNumber stranger = 0;
    uint8_t own = 0;
    uint8_t victim = 0;
};

/// Values of a type that travels, chosen to hurt: extremes, NaN and infinities, text and bytes far too long, players
/// and views that do not exist, and the characters named.
std::vector<platform::NetworkValue> NastyValues(uint8_t tag, const HostileNames& names);

/// Every way of calling it wrongly: the right types with nasty values, too few or too many, and each argument of
/// another type.
std::vector<platform::NetworkArray> Barrage(const platform::RemoteCallBase& call, const HostileNames& names);

/// One call of one object, and the wrong ways of calling it.
struct HostileTarget {
    platform::ViewId view;
    std::string name;
    std::vector<platform::NetworkArray> barrage;
};

/// Every call of every component on every object that the room shares, among the live objects of the world.
std::vector<HostileTarget> HostileTargets(platform::World& world, const HostileNames& names);

/// Ids that name no object: one of a player who cannot exist, and one of a place in no level.
std::array<platform::ViewId, 2> UnknownViews();

/// The arguments as a call carries them.
protocol::Bytes EncodeArguments(const platform::NetworkArray& arguments);

} // namespace tools
