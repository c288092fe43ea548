/*
 * Keeps friendships and pending invitations in two SQL tables and tells players about changes
 * through their mailboxes. A friendship is a pair of rows, one for each direction, so a player's
 * list is a lookup by the user column alone; Accept writes both rows and Remove deletes both. An
 * invitation is a row that Invite puts in and that Accept or Decline takes out. Its presence is
 * its whole state, so nothing marks it as answered.
 */
#include "server/api/friends.h"

#include "platform/base/crypto.h"
#include "server/api/reply.h"
#include "server/database/refusal.h"

namespace server {
namespace {

constexpr int64_t k_maxFriends = 200;
// Counted per receiver, whoever the senders are.
constexpr int64_t k_maxPendingInvitations = 100;
// Twelve random bytes become an id of 24 hex digits.
constexpr size_t k_invitationIdBytes = 12;

constexpr std::string_view k_notTheReceiver = "the invitation is addressed to someone else";

} // namespace

Friends::Friends(Database& database, Mailboxes& mailboxes, const platform::Clock& clock)
    : m_database(database), m_sql(database.Sql()), m_mailboxes(mailboxes), m_clock(clock) {
    // UNIQUE (receiver, sender) allows one pending invitation in each direction, so two players
    // may have invited each other at the same time.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS friends (user TEXT, friend TEXT, PRIMARY KEY (user, friend));
        CREATE TABLE IF NOT EXISTS invitations (
            id TEXT PRIMARY KEY, sender TEXT, receiver TEXT, sent INTEGER, UNIQUE (receiver, sender));)");
}

void Friends::Invite(const Player& sender, std::string_view receiverId) {
    Require(receiverId != sender.id, HttpStatus::BadRequest, "players cannot invite themselves");
    Require(m_database.KnowsProfile(receiverId), HttpStatus::NotFound, "there is no such player");
    // Checking one direction is enough, because both rows of a friendship are written and deleted
    // together.
    Require(!AreFriends(sender.id, receiverId), HttpStatus::Conflict, "the players are friends already");
    Require(m_sql.Count("SELECT count(*) FROM invitations WHERE receiver = ?", {receiverId}) < k_maxPendingInvitations,
            HttpStatus::Conflict, "that player has too many pending invitations");

    const std::string id = platform::ToHex(platform::SecureRandomBytes(k_invitationIdBytes));
    // OR IGNORE skips the row if this sender already has an invitation waiting with this receiver.
    // Run then reports no changed row, so no second message goes out and the id sent the first
    // time stays the valid one.
    if (m_sql.Run("INSERT OR IGNORE INTO invitations VALUES (?, ?, ?, ?)",
                  {id, sender.id, receiverId, platform::ToUnixMilliseconds(m_clock.UtcNow())}) > 0)
        m_mailboxes.Send(receiverId, "NEW_INVITATION", sender, {{"invitationId", id}});
}

void Friends::Accept(const Player& receiver, std::string_view invitationId) {
    const Invitation invitation = FindInvitation(invitationId);
    Require(invitation.receiverId == receiver.id, HttpStatus::Forbidden, k_notTheReceiver);
    // The two calls mirror each other, and each also deletes the invitation in its own direction.
    // Crossed invitations therefore vanish together, and no leftover can be accepted later and run
    // into the primary key of friends.
    AddFriend(receiver.id, invitation.senderId);
    AddFriend(invitation.senderId, receiver.id);
    m_mailboxes.Send(invitation.senderId, "ACCEPTED_INVITATION", receiver, {{"invitationId", invitationId}});
}

void Friends::Decline(const Caller& caller, std::string_view invitationId) {
    Require(m_database.Owns(caller, FindInvitation(invitationId).receiverId), HttpStatus::Forbidden, k_notTheReceiver);
    m_sql.Run("DELETE FROM invitations WHERE id = ?", {invitationId});
}

void Friends::Remove(std::string_view userId, std::string_view friendId) {
    // The numbered parameters let two values serve both directions. Removing someone who is not a
    // friend deletes nothing and is no error.
    m_sql.Run("DELETE FROM friends WHERE (user = ?1 AND friend = ?2) OR (user = ?2 AND friend = ?1)",
              {userId, friendId});
}

bool Friends::AreFriends(std::string_view userId, std::string_view friendId) {
    return m_sql.FirstRow("SELECT 1 FROM friends WHERE user = ? AND friend = ?", {userId, friendId}).has_value();
}

platform::Node Friends::FriendsOf(std::string_view userId) {
    // Rows come in the order the friendships were made. The names below must follow the order of
    // the selected columns.
    return RowsToNode(m_sql.Rows("SELECT id, avatar, nickname FROM friends JOIN players ON id = friend"
                                 " WHERE user = ? ORDER BY friends.rowid",
                                 {userId}),
                      {"FriendId", "FriendAvatar", "FriendNickname"});
}

platform::Node Friends::InvitationsTo(std::string_view userId) {
    // The status is a constant in the query, since an answered invitation has no row left.
    return RowsToNode(m_sql.Rows("SELECT invitations.id, sender, avatar, nickname, receiver, 'pending', sent"
                                 " FROM invitations JOIN players ON players.id = sender"
                                 " WHERE receiver = ? ORDER BY invitations.rowid",
                                 {userId}),
                      {"Id", "SenderId", "SenderAvatar", "SenderNickname", "ReceiverId", "Status", "Timestamp"});
}

Friends::Invitation Friends::FindInvitation(std::string_view id) {
    const auto row = m_sql.FirstRow("SELECT sender, receiver FROM invitations WHERE id = ?", {id});
    Require(row.has_value(), HttpStatus::NotFound, "there is no such invitation");
    return {row->Text(0), row->Text(1)};
}

void Friends::AddFriend(std::string_view userId, std::string_view friendId) {
    // Each player's list is checked on its own: with 199 friends the insert goes ahead, with 200
    // it is refused.
    Require(m_sql.Count("SELECT count(*) FROM friends WHERE user = ?", {userId}) < k_maxFriends, HttpStatus::Conflict,
            "a list of friends is full");
    m_sql.Run("INSERT INTO friends VALUES (?, ?)", {userId, friendId});
    m_sql.Run("DELETE FROM invitations WHERE receiver = ? AND sender = ?", {userId, friendId});
}

} // namespace server
