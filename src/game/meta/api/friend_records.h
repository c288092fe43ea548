#pragma once

#include "game/core/prelude.h"

namespace game {

/// Also a member of a party.
struct Friend {
    /// The profile id, which is also the user id in rooms.
    std::string friendId;
    /// The id of the character that they play.
    std::string friendAvatar;
    std::string friendNickname;

    void Describe(Fields& fields) {
        fields.Optional("FriendId", friendId);
        fields.Optional("FriendAvatar", friendAvatar);
        fields.Optional("FriendNickname", friendNickname);
    }
};

/// Somebody's request to be friends with the player.
struct Invitation {
    std::string id;
    Friend sender;
    std::string receiverId;
    std::string status;
    int64_t timestamp = 0;

    void Describe(Fields& fields) {
        fields.Optional("Id", id);
        fields.Optional("SenderId", sender.friendId);
        fields.Optional("SenderAvatar", sender.friendAvatar);
        fields.Optional("SenderNickname", sender.friendNickname);
        fields.Optional("ReceiverId", receiverId);
        fields.Optional("Status", status);
        fields.Optional("Timestamp", timestamp);
    }
};

using IncomingInvitation = Invitation;

struct Party {
    /// The host.
    std::string ownerId;
    std::string partyId;
    std::string regionId;
    /// The player included.
    std::vector<Friend> members;
    /// Unix milliseconds.
    int64_t creationTime = 0;

    void Describe(Fields& fields) {
        fields.Optional("OwnerId", ownerId);
        fields.Optional("PartyId", partyId);
        fields.Optional("RegionId", regionId);
        fields.Optional("Members", members);
        fields.Optional("CreationTime", creationTime);
    }
};

} // namespace game
