#pragma once

#include "platform/base/enum_names.h"
#include "protocol/value.h"

namespace protocol {

/// The most players that a room can be made for.
constexpr int k_maxRoomPlayers = 64;
/// The longest user id, nickname, version, region code or room name, in bytes.
constexpr size_t k_maxNameBytes = 128;
constexpr size_t k_maxProofBytes = 256;
/// The most that the properties of one room or one player may take up when encoded.
constexpr size_t k_maxPropertyBytes = 4096;
/// The most that a room may show of its properties in the lobby.
constexpr size_t k_maxListedBytes = 256;
constexpr size_t k_maxPresenceLookups = 256;

/// Why a connection ended.
enum class DisconnectCause : uint8_t {
    /// This client asked for it.
    ByClient,
    /// Offline mode was asked for while a connect was under way.
    WentOffline,
    ConnectFailed,
    ConnectionLost,
    Kicked,
    AuthenticationFailed,
    IncompatibleVersion,
    InvalidRegion,
    ServerFull,
    RateLimitExceeded,
    HandshakeTimeout,
    ProtocolError,
};
ENUM_NAMES(DisconnectCause, ByClient, WentOffline, ConnectFailed, ConnectionLost, Kicked, AuthenticationFailed,
           IncompatibleVersion, InvalidRegion, ServerFull, RateLimitExceeded, HandshakeTimeout, ProtocolError);
constexpr DisconnectCause LastOf(DisconnectCause) {
    return DisconnectCause::ProtocolError;
}

/// Why the server refused a request. The connection goes on.
enum class Refusal : uint8_t {
    WrongState,
    NotMaster,
    NotOwner,
    TooLarge,
    TooManyRooms,
    RoomExists,
    RoomNotFound,
    RoomClosed,
    RoomFull,
    AlreadyJoined,
    NoMatchFound,
};
constexpr Refusal LastOf(Refusal) {
    return Refusal::NoMatchFound;
}

/// The refusal as a sentence.
std::string_view Explain(Refusal refusal);

/// What the master can change about a room besides its properties.
struct RoomAccess {
    /// Players may join.
    bool isOpen = true;
    /// The room is listed in the lobby and found by random joins.
    bool isVisible = true;
    /// The user ids for which places are kept free.
    std::vector<std::string> expectedUsers;

    WIRE_FIELDS(isOpen, isVisible, expectedUsers)
};

struct RoomOptions {
    /// 0 stands for as many as a room can hold.
    int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    /// Players see each other's user ids.
    bool publishUserIds = false;
    Properties properties;
    /// The keys of the properties that the lobby shows and that random joins can filter by.
    std::vector<std::string> lobbyKeys;
    /// The user ids for which places are kept free.
    std::vector<std::string> expectedUsers;

    WIRE_FIELDS(maxPlayers, isOpen, isVisible, publishUserIds, properties, lobbyKeys, expectedUsers)
};

/// Which rooms a random join accepts.
struct RoomFilter {
    Properties properties;
    /// 0 accepts any size.
    int32_t maxPlayers = 0;

    WIRE_FIELDS(properties, maxPlayers)
};

/// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    /// The room has ended or was hidden; the other fields mean nothing.
    bool removedFromList = false;
    bool isOpen = false;
    bool isVisible = false;
    int32_t playerCount = 0;
    int32_t maxPlayers = 0;
    Properties properties;

    WIRE_FIELDS(name, removedFromList, isOpen, isVisible, playerCount, maxPlayers, properties)
};

/// The counts of one region.
struct LobbyStatistics {
    int32_t rooms = 0;
    int32_t playersOnMaster = 0;
    int32_t playersInRooms = 0;

    int32_t Players() const { return playersOnMaster + playersInRooms; }

    WIRE_FIELDS(rooms, playersOnMaster, playersInRooms)
    bool operator==(const LobbyStatistics&) const = default;
};

struct FriendPresence {
    std::string userId;
    bool isOnline = false;
    bool isInRoom = false;

    WIRE_FIELDS(userId, isOnline, isInRoom)
};

/// What a player brings into a room.
struct PlayerProfile {
    std::string nickname;
    Properties properties;

    WIRE_FIELDS(nickname, properties)
};

struct PlayerState {
    ActorNumber actor = k_noActor;
    /// Empty unless the room publishes user ids.
    std::string userId;
    PlayerProfile profile;

    WIRE_FIELDS(actor, userId, profile)
};

} // namespace protocol
