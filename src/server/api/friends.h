#pragma once

#include "server/api/mailboxes.h"

namespace server {

/// Friendships and the invitations that lead to them.
class Friends {
public:
    Friends(Database& database, Mailboxes& mailboxes, const platform::Clock& clock);

    /// Inviting a player again while the first invitation is pending changes nothing.
    void Invite(const Player& sender, std::string_view receiverId);
    void Accept(const Player& receiver, std::string_view invitationId);
    void Decline(const Caller& caller, std::string_view invitationId);
    void Remove(std::string_view userId, std::string_view friendId);

    bool AreFriends(std::string_view userId, std::string_view friendId);
    platform::Node FriendsOf(std::string_view userId);
    platform::Node InvitationsTo(std::string_view userId);

private:
    struct Invitation {
        std::string senderId;
        std::string receiverId;
    };

    Invitation FindInvitation(std::string_view id);
    void AddFriend(std::string_view userId, std::string_view friendId);

    Database& m_database;
    Sql& m_sql;
    Mailboxes& m_mailboxes;
    const platform::Clock& m_clock;
};

} // namespace server
