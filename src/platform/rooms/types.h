#pragma once

#include "protocol/records.h"

// The protocol's records, under the names that game code knows them by.
namespace platform {

using NetworkValue = protocol::Value;
using NetworkArray = protocol::Array;
using NetworkBytes = protocol::Bytes;
/// Values by byte key.
using NetworkTable = protocol::Table;
/// Values by text key.
using NetworkProperties = protocol::Properties;

using protocol::ActorNumber;
using protocol::DisconnectCause;
using protocol::FriendPresence;
using protocol::LobbyStatistics;
using protocol::Refusal;
using protocol::RoomFilter;
using protocol::RoomInfo;
using protocol::RoomOptions;
using protocol::ViewId;

struct Region {
    std::string code;
    int pingMs = 0;
};

} // namespace platform
