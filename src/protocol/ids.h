#pragma once

#include <cstdint>

namespace protocol {

/// A player's number in a room: counted from 1 in the order of joining, and never given out twice.
using ActorNumber = int32_t;
constexpr ActorNumber k_noActor = 0;

/// Names a networked object on every client of a room. The id itself says who made the object, so neither the server
/// nor a peer needs a table to know whom it belongs to:
///
///     01hhhhhh hhhhhhhh hhhhhhhh hhhhhhhh    placed in the level; h is a hash of its place
///     00aaaaaa aaaaaaaa rsssssss ssssssss    made by actor a as its number s; r marks a room object
using ViewId = int32_t;
constexpr ViewId k_noView = 0;

constexpr ViewId k_placedViewBit = 1 << 30;
constexpr ViewId k_roomObjectBit = 1 << 15;
constexpr int k_viewActorShift = 16;
constexpr int32_t k_viewSerialCount = k_roomObjectBit;
constexpr ActorNumber k_maxActor = (k_placedViewBit >> k_viewActorShift) - 1;

constexpr ViewId PlacedViewId(uint32_t hash) {
    return k_placedViewBit | static_cast<ViewId>(hash % k_placedViewBit);
}

constexpr ViewId CreatedViewId(ActorNumber creator, int32_t serial, bool isRoomObject) {
    return creator << k_viewActorShift | (isRoomObject ? k_roomObjectBit : 0) | serial;
}

/// The actor who instantiated the view; nobody for a placed one.
constexpr ActorNumber CreatorOf(ViewId view) {
    return view > 0 && view < k_placedViewBit ? view >> k_viewActorShift : k_noActor;
}

/// The actor whom the view belongs to for as long as they are in the room; nobody when it belongs to the room.
constexpr ActorNumber PersonalOwnerOf(ViewId view) {
    return view & k_roomObjectBit ? k_noActor : CreatorOf(view);
}

} // namespace protocol
