#pragma once

#include "server/api/friends.h"

namespace server {

/// Parties of a host and one guest. A player is in one party at most: making or joining another leaves the first.
class Parties {
public:
    Parties(Database& database, Players& players, Friends& friends, Mailboxes& mailboxes, const platform::Clock& clock);

    platform::Node Create(const Player& host, std::string_view region);
    /// Tells the host at once, so that a guest who vanishes straight after joining never holds the place unseen.
    platform::Node Join(const Player& guest, std::string_view partyId);
    void RequireMember(const Caller& caller, std::string_view partyId);
    /// A member leaves, or is removed by the host. The party ends with its host.
    void Leave(const Caller& caller, std::string_view userId, std::string_view partyId);

    void Invite(const Player& sender, std::string_view partyId, std::string_view friendId);
    void AnnounceCharacter(const Player& sender, std::string_view partyId, std::string_view memberId);
    void CancelSearch(std::string_view hostId, std::string_view partyId, std::string_view guestId);
    void InviteToRoom(std::string_view hostId, std::string_view partyId, std::string_view guestId,
                      std::string_view roomName, std::string_view gameMode);

private:
    struct Party {
        std::string id;
        std::string hostId;
        /// Empty while the place is free.
        std::string guestId;
        std::string region;
        int64_t createdMs;

        bool Has(std::string_view userId) const { return userId == hostId || (!guestId.empty() && userId == guestId); }
    };

    Party Find(std::string_view partyId);
    Party FindHosted(std::string_view partyId, std::string_view hostId, std::string_view guestId);
    std::string UnusedId();
    void DropExpired();
    void LeaveCurrent(std::string_view userId);
    void RemoveMember(const Party& party, std::string_view userId);
    platform::Node ToNode(const Party& party);

    Database& m_database;
    Sql& m_sql;
    Players& m_players;
    Friends& m_friends;
    Mailboxes& m_mailboxes;
    const platform::Clock& m_clock;
};

} // namespace server
