#pragma once

#include "protocol/requests.h"

/// What a server sends. Views in a decoded notice point into its packet.
namespace protocol::notice {

/// The last packet of a connection that the server ends.
struct Goodbye {
    DisconnectCause cause = DisconnectCause::ProtocolError;

    WIRE_FIELDS(cause)
};

struct Welcome {
    std::vector<std::string> regions;

    WIRE_FIELDS(regions)
};

struct Pong {
    uint32_t clientTime = 0;
    uint32_t serverTime = 0;

    WIRE_FIELDS(clientTime, serverTime)
};

/// A request other than a join or create was refused.
struct Refused {
    Refusal reason = Refusal::WrongState;

    WIRE_FIELDS(reason)
};

struct RegionEntered {
    WIRE_FIELDS()
};

struct LobbyChanged {
    bool inLobby = false;

    WIRE_FIELDS(inLobby)
};

/// Every listed room after joining the lobby, and from then on those that changed.
struct RoomList {
    std::vector<RoomInfo> rooms;

    WIRE_FIELDS(rooms)
};

struct Friends {
    std::vector<FriendPresence> friends;

    WIRE_FIELDS(friends)
};

struct JoinFailed {
    Refusal reason = Refusal::WrongState;

    WIRE_FIELDS(reason)
};

struct RoomJoined {
    std::string name;
    bool created = false;
    int32_t maxPlayers = 0;
    bool publishUserIds = false;
    RoomAccess access;
    Properties properties;
    ActorNumber localActor = k_noActor;
    ActorNumber master = k_noActor;
    std::vector<PlayerState> players;

    WIRE_FIELDS(name, created, maxPlayers, publishUserIds, access, properties, localActor, master, players)
};

struct RoomLeft {
    WIRE_FIELDS()
};

struct PlayerJoined {
    PlayerState player;

    WIRE_FIELDS(player)
};

/// When the master leaves, `MasterChanged` comes first.
struct PlayerLeft {
    ActorNumber actor = k_noActor;

    WIRE_FIELDS(actor)
};

struct MasterChanged {
    ActorNumber actor = k_noActor;

    WIRE_FIELDS(actor)
};

struct RoomPropertiesChanged {
    Properties changes;

    WIRE_FIELDS(changes)
};

struct AccessChanged {
    RoomAccess access;

    WIRE_FIELDS(access)
};

struct PlayerPropertiesChanged {
    ActorNumber actor = k_noActor;
    Properties changes;

    WIRE_FIELDS(actor, changes)
};

struct NicknameChanged {
    ActorNumber actor = k_noActor;
    std::string nickname;

    WIRE_FIELDS(actor, nickname)
};

/// Another player's request. The server fills in the sender and the time, so neither can be forged.
template <class Message>
struct Relayed {
    ActorNumber sender = k_noActor;
    uint32_t serverTime = 0;
    Message message;

    WIRE_FIELDS(sender, serverTime, message)
};

using Call = Relayed<request::Call>;
using Instantiate = Relayed<request::Instantiate>;
using Destroy = Relayed<request::Destroy>;
using Poses = Relayed<request::Poses>;

} // namespace protocol::notice

namespace protocol {

using Notice =
    std::variant<notice::Goodbye, notice::Welcome, notice::Pong, notice::Refused, notice::RegionEntered,
                 notice::LobbyChanged, notice::RoomList, LobbyStatistics, notice::Friends, notice::JoinFailed,
                 notice::RoomJoined, notice::RoomLeft, notice::PlayerJoined, notice::PlayerLeft, notice::MasterChanged,
                 notice::RoomPropertiesChanged, notice::AccessChanged, notice::PlayerPropertiesChanged,
                 notice::NicknameChanged, notice::Call, notice::Instantiate, notice::Destroy, notice::Poses>;

/// Poses are worthless once newer ones exist; everything else must arrive, and in order.
inline Delivery DeliveryOf(const Request& request) {
    return std::holds_alternative<request::Poses>(request) ? Delivery::Unreliable : Delivery::Reliable;
}

inline Delivery DeliveryOf(const Notice& notice) {
    return std::holds_alternative<notice::Poses>(notice) ? Delivery::Unreliable : Delivery::Reliable;
}

} // namespace protocol
