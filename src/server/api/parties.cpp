/*
 * Runs parties of a host and at most one guest, each kept as one row and found by a short id.
 * Public methods load the party with Find or FindHosted, check the player's part in it, then
 * change the row or send a message through the mailboxes. Create and Join first take the player
 * out of any earlier party, which keeps everyone in one party at most. Expired parties are deleted
 * whenever one is looked up, so no separate timer is needed.
 */
#include "server/api/parties.h"

#include "platform/base/crypto.h"
#include "server/api/reply.h"
#include "server/database/refusal.h"

namespace server {
namespace {

using platform::Node;

// Counted from the party's creation; joining does not extend it.
constexpr int64_t k_lifetimeMs = 24 * 60 * 60 * 1000;
// Six characters out of 32 give 32^6, about 1.07 billion ids.
constexpr size_t k_idLength = 6;
/// Without the characters that are mistaken for each other, since players read the id out and type it.
constexpr std::string_view k_idAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

constexpr std::string_view k_notAMember = "the player is not in that party";
constexpr std::string_view k_full = "the party is full";

} // namespace

Parties::Parties(Database& database, Players& players, Friends& friends, Mailboxes& mailboxes,
                 const platform::Clock& clock)
    : m_database(database),
      m_sql(database.Sql()),
      m_players(players),
      m_friends(friends),
      m_mailboxes(mailboxes),
      m_clock(clock) {
    // NOCASE lets a player type the id in lower case. The host is UNIQUE, but the guest cannot be,
    // since each party with a free place stores the same empty string.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS parties (
            id TEXT PRIMARY KEY COLLATE NOCASE, host TEXT UNIQUE, guest TEXT, region TEXT, created INTEGER);
        CREATE INDEX IF NOT EXISTS parties_by_guest ON parties (guest);
        CREATE INDEX IF NOT EXISTS parties_by_age ON parties (created);)");
}

Node Parties::Create(const Player& host, std::string_view region) {
    // Must come before the insert, because a player who still hosts a party would break the UNIQUE
    // host.
    LeaveCurrent(host.id);
    const std::string id = UnusedId();
    m_sql.Run("INSERT INTO parties VALUES (?, ?, '', ?, ?)",
              {id, host.id, region, platform::ToUnixMilliseconds(m_clock.UtcNow())});
    return ToNode(Find(id));
}

Node Parties::Join(const Player& guest, std::string_view partyId) {
    Party party = Find(partyId);
    // Joining a party one already belongs to changes nothing and just returns it, so repeating the
    // request does no harm.
    if (!party.Has(guest.id)) {
        // Checked before LeaveCurrent, so that trying a full party does not cost the player the
        // present one.
        Require(party.guestId.empty(), HttpStatus::Conflict, k_full);
        LeaveCurrent(guest.id);
        // The party is a copy read before the update, so it is changed as well for ToNode to list
        // the new guest.
        party.guestId = guest.id;
        m_sql.Run("UPDATE parties SET guest = ? WHERE id = ?", {guest.id, party.id});
        m_mailboxes.Send(party.hostId, "NEW_PARTY_MEMBER", guest, {{"partyId", party.id}});
    }
    return ToNode(party);
}

void Parties::RequireMember(const Caller& caller, std::string_view partyId) {
    const Party party = Find(partyId);
    Require(m_database.Owns(caller, party.hostId) || m_database.Owns(caller, party.guestId), HttpStatus::Forbidden,
            k_notAMember);
}

void Parties::Leave(const Caller& caller, std::string_view userId, std::string_view partyId) {
    const Party party = Find(partyId);
    // Members may remove themselves and the host may remove anyone in the party. The check after
    // it is needed too, since owning a user id says nothing about being in this party.
    Require(m_database.Owns(caller, userId) || m_database.Owns(caller, party.hostId), HttpStatus::Forbidden,
            "only the host removes another member");
    Require(party.Has(userId), HttpStatus::Forbidden, k_notAMember);
    RemoveMember(party, userId);
}

void Parties::Invite(const Player& sender, std::string_view partyId, std::string_view friendId) {
    // Either member may invite. The party's row stays as it is and no place is reserved; the
    // friend takes it by calling Join.
    const Party party = Find(partyId);
    Require(party.Has(sender.id), HttpStatus::Forbidden, k_notAMember);
    Require(m_friends.AreFriends(sender.id, friendId), HttpStatus::Forbidden, "only a friend can be invited");
    // The guest may be invited again: a restarted game has forgotten its party.
    Require(party.guestId.empty() || party.Has(friendId), HttpStatus::Conflict, k_full);
    m_mailboxes.Send(friendId, "PARTY_INVITE", sender, {{"partyId", party.id}});
}

void Parties::AnnounceCharacter(const Player& sender, std::string_view partyId, std::string_view memberId) {
    const Party party = Find(partyId);
    Require(party.Has(sender.id) && party.Has(memberId), HttpStatus::Forbidden, k_notAMember);
    m_mailboxes.Send(memberId, "PARTY_CHARACTER_UPDATED", sender, {{"partyId", party.id}});
}

void Parties::CancelSearch(std::string_view hostId, std::string_view partyId, std::string_view guestId) {
    const Party party = FindHosted(partyId, hostId, guestId);
    // The message shows the host by the stored profile, as only an id is given.
    m_mailboxes.Send(guestId, "PARTY_SEARCH_CANCELED", m_players.Find(hostId), {{"partyId", party.id}});
}

void Parties::InviteToRoom(std::string_view hostId, std::string_view partyId, std::string_view guestId,
                           std::string_view roomName, std::string_view gameMode) {
    const Party party = FindHosted(partyId, hostId, guestId);
    m_mailboxes.Send(guestId, "ROOM_INVITE", m_players.Find(hostId),
                     {{"partyId", party.id}, {"roomName", roomName}, {"gameMode", gameMode}});
}

Parties::Party Parties::Find(std::string_view partyId) {
    // Runs before the lookup, so a party past its lifetime is reported as not found even if nobody
    // has asked for it since.
    DropExpired();
    // Reads the id back from the row because the one given may differ in case. Later statements
    // and messages use the stored form.
    const auto row = m_sql.FirstRow("SELECT id, host, guest, region, created FROM parties WHERE id = ?", {partyId});
    Require(row.has_value(), HttpStatus::NotFound, "there is no such party");
    return {row->Text(0), row->Text(1), row->Text(2), row->Text(3), row->Integer(4)};
}

Parties::Party Parties::FindHosted(std::string_view partyId, std::string_view hostId, std::string_view guestId) {
    Party party = Find(partyId);
    Require(party.hostId == hostId, HttpStatus::Forbidden, "only the host may do that");
    Require(party.guestId == guestId, HttpStatus::Forbidden, k_notAMember);
    return party;
}

// Draws random ids until one is free. The 32 characters divide 256 evenly, so the remainder
// favours none of them; an alphabet of another length could. A byte of 200, for example, leaves 8
// and picks J.
std::string Parties::UnusedId() {
    while (true) {
        std::string id;
        for (const uint8_t byte : platform::SecureRandomBytes(k_idLength))
            id += k_idAlphabet[byte % k_idAlphabet.size()];
        if (!m_sql.FirstRow("SELECT 1 FROM parties WHERE id = ?", {id}))
            return id;
    }
}

void Parties::DropExpired() {
    m_sql.Run("DELETE FROM parties WHERE created < ?", {platform::ToUnixMilliseconds(m_clock.UtcNow()) - k_lifetimeMs});
}

void Parties::LeaveCurrent(std::string_view userId) {
    DropExpired();
    // One lookup is enough, as a player is in one party at most, either as host or as guest.
    if (const auto partyId = m_sql.Text("SELECT id FROM parties WHERE host = ?1 OR guest = ?1", {userId}))
        RemoveMember(Find(*partyId), userId);
}

void Parties::RemoveMember(const Party& party, std::string_view userId) {
    // Without its host the party is deleted, guest and all; when the guest goes, the place becomes
    // free again.
    if (userId == party.hostId)
        m_sql.Run("DELETE FROM parties WHERE id = ?", {party.id});
    else
        m_sql.Run("UPDATE parties SET guest = '' WHERE id = ?", {party.id});

    const Player leaver = m_players.Find(userId);
    // Uses the party as it was before the change, so the one who left is told as well as the one
    // who stays. A guest learns from this message that the host has ended the party.
    for (const std::string& memberId : {party.hostId, party.guestId})
        m_mailboxes.Send(memberId, "PARTY_MEMBER_LEFT", leaver, {{"partyId", party.id}});
}

Node Parties::ToNode(const Party& party) {
    // The comparison gives 0 for the host and 1 for the guest, so the host is listed first.
    const auto members = m_sql.Rows("SELECT id, avatar, nickname FROM players WHERE id IN (?1, ?2) ORDER BY id != ?1",
                                    {party.hostId, party.guestId});
    return Node::MakeMap({{"OwnerId", party.hostId},
                          {"PartyId", party.id},
                          {"RegionId", party.region.empty() ? Node() : Node(party.region)},
                          {"Members", RowsToNode(members, {"FriendId", "FriendAvatar", "FriendNickname"})},
                          {"CreationTime", party.createdMs}});
}

} // namespace server
