#pragma once

#include "protocol/records.h"

/// What a client sends. Views in a decoded request point into its packet.
namespace protocol::request {

/// Raised with every change to the requests or the notices.
constexpr uint16_t k_protocolVersion = 1;

/// The first packet of every connection. Its layout never changes, so that any two versions can part cleanly.
struct Hello {
    uint16_t protocolVersion = k_protocolVersion;
    /// Only clients that agree on this meet each other.
    std::string gameVersion;
    /// Empty for a guest.
    std::string userId;
    /// Shows the server that the user id is this client's.
    std::string proof;

    WIRE_FIELDS(protocolVersion, gameVersion, userId, proof)
};

struct Ping {
    uint32_t clientTime = 0;

    WIRE_FIELDS(clientTime)
};

struct EnterRegion {
    std::string code;

    WIRE_FIELDS(code)
};

struct SetInLobby {
    bool inLobby = false;

    WIRE_FIELDS(inLobby)
};

struct FindFriends {
    std::vector<std::string> userIds;

    WIRE_FIELDS(userIds)
};

struct CreateRoom {
    /// Empty lets the server choose.
    std::string name;
    RoomOptions options;
    PlayerProfile profile;

    WIRE_FIELDS(name, options, profile)
};

struct JoinRoom {
    std::string name;
    std::vector<std::string> expectedUsers;
    PlayerProfile profile;

    WIRE_FIELDS(name, expectedUsers, profile)
};

struct JoinRandomRoom {
    RoomFilter filter;
    /// When no room matches, one is made with `options`.
    bool orCreate = false;
    RoomOptions options;
    PlayerProfile profile;

    WIRE_FIELDS(filter, orCreate, options, profile)
};

struct LeaveRoom {
    WIRE_FIELDS()
};

struct SetRoomProperties {
    Properties changes;

    WIRE_FIELDS(changes)
};

/// One change at a time, so that two changes on their way do not undo each other.
enum class AccessChange : uint8_t { Open, Close, Show, Hide, ClearExpectedUsers };
constexpr AccessChange LastOf(AccessChange) {
    return AccessChange::ClearExpectedUsers;
}

struct ChangeAccess {
    AccessChange change = AccessChange::Open;

    void ApplyTo(RoomAccess& access) const;

    WIRE_FIELDS(change)
};

struct SetPlayerProperties {
    ActorNumber actor = k_noActor;
    Properties changes;

    WIRE_FIELDS(actor, changes)
};

struct SetNickname {
    std::string nickname;

    WIRE_FIELDS(nickname)
};

struct SetMaster {
    ActorNumber actor = k_noActor;

    WIRE_FIELDS(actor)
};

struct Kick {
    ActorNumber actor = k_noActor;

    WIRE_FIELDS(actor)
};

// The requests below are passed on to other players as they are, stamped with their sender.

struct Call {
    /// The one receiver; nobody stands for all the others.
    ActorNumber receiver = k_noActor;
    /// Sends to whoever is master when the call reaches the server.
    bool toMaster = false;
    ViewId view = k_noView;
    std::string_view name;
    /// One encoded `Value` after the other.
    ByteView arguments;

    WIRE_FIELDS(receiver, toMaster, view, name, arguments)
};

struct Instantiate {
    ViewId view = k_noView;
    std::string_view templateId;
    platform::Vector3 position;
    platform::Quaternion rotation;
    Array data;

    WIRE_FIELDS(view, templateId, position, rotation, data)
};

struct Destroy {
    ViewId view = k_noView;

    WIRE_FIELDS(view)
};

/// Samples of the sender's moving objects; the only request that travels unreliably.
struct Poses {
    ByteView samples;

    WIRE_FIELDS(samples)
};

} // namespace protocol::request

namespace protocol {

using Request = std::variant<request::Hello, request::Ping, request::EnterRegion, request::SetInLobby,
                             request::FindFriends, request::CreateRoom, request::JoinRoom, request::JoinRandomRoom,
                             request::LeaveRoom, request::SetRoomProperties, request::ChangeAccess,
                             request::SetPlayerProperties, request::SetNickname, request::SetMaster, request::Kick,
                             request::Call, request::Instantiate, request::Destroy, request::Poses>;

} // namespace protocol
