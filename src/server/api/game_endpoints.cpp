/*
 * Maps the game's named requests to calls on the friends, parties, leaderboards, mailboxes and
 * players services. Each handler reads its values from the request by name, calls a service and
 * returns either JSON or the empty reply. Handlers whose requests carry profile values pass them
 * to the players service first, so that the messages and lists built afterwards can show them. The
 * rules of the game live in the services; the table at the end ties each name to its method,
 * access and handler.
 */
#include "server/api/endpoints.h"

namespace server {
namespace {

/// The acting player, as the values "<role>Id", "<role>Avatar" and "<role>Nickname" present them.
Player Introduce(Services& services, const Request& request, const std::string& role) {
    // With the role "sender" this reads "senderId", "senderAvatar" and "senderNickname". The role
    // must match the prefix of the names listed for the endpoint in the table.
    return services.players.Update(
        {request.Id(role + "Id"), request.Text(role + "Avatar"), request.Text(role + "Nickname")});
}

std::string UpdatePushToken(Services& services, const Request& request) {
    // The caller goes along because the subscription belongs to its device, and Subscribe compares
    // the token with that device.
    services.mailboxes.Subscribe(request.caller, request.Id("userId"), request.Text("fcmToken"));
    return k_emptyReply;
}

std::string SendInvitation(Services& services, const Request& request) {
    services.friends.Invite(Introduce(services, request, "sender"), request.Id("receiverId"));
    return k_emptyReply;
}

std::string AcceptInvitation(Services& services, const Request& request) {
    // The "sender" here is the sender of this request, which makes it the receiver of the
    // invitation. Accept compares it with the stored receiver.
    services.friends.Accept(Introduce(services, request, "sender"), request.Id("invitationId"));
    return k_emptyReply;
}

std::string DeclineInvitation(Services& services, const Request& request) {
    // The request names no player, so the caller itself is passed on and Decline checks that it
    // owns the invitation's receiver.
    services.friends.Decline(request.caller, request.Id("invitationId"));
    return k_emptyReply;
}

std::string GetFriendsList(Services& services, const Request& request) {
    return WriteJson(services.friends.FriendsOf(request.Id("userId")));
}

std::string GetPendingInvitations(Services& services, const Request& request) {
    return WriteJson(services.friends.InvitationsTo(request.Id("userId")));
}

std::string RemoveFriend(Services& services, const Request& request) {
    services.friends.Remove(request.Id("userId"), request.Id("friendId"));
    return k_emptyReply;
}

std::string CreateParty(Services& services, const Request& request) {
    return WriteJson(services.parties.Create(Introduce(services, request, "user"), request.Text("regionId")));
}

std::string JoinParty(Services& services, const Request& request) {
    return WriteJson(services.parties.Join(Introduce(services, request, "user"), request.Id("partyId")));
}

/// The host has heard of the new member when it joined, and must not hear twice.
std::string NotifyPartyMembers(Services& services, const Request& request) {
    // Nothing is sent from here, as Join has already put the message in the host's mailbox. What
    // remains is the check: an unknown party or a caller outside it is refused.
    services.parties.RequireMember(request.caller, request.Id("partyId"));
    return k_emptyReply;
}

std::string LeaveParty(Services& services, const Request& request) {
    // The caller and the user may differ, since a host can remove the guest. Leave decides which
    // of the two cases is allowed.
    services.parties.Leave(request.caller, request.Id("userId"), request.Id("partyId"));
    return k_emptyReply;
}

std::string InviteToParty(Services& services, const Request& request) {
    services.parties.Invite(Introduce(services, request, "user"), request.Id("partyId"), request.Id("friendId"));
    return k_emptyReply;
}

std::string AnnounceCharacter(Services& services, const Request& request) {
    // The request has no nickname, so only the avatar is filled in for the update. The player that
    // Update returns then introduces the sender in the message.
    const Player sender = services.players.Update({.id = request.Id("userId"), .avatar = request.Text("userAvatar")});
    services.parties.AnnounceCharacter(sender, request.Id("partyId"), request.Id("friendId"));
    return k_emptyReply;
}

std::string CancelSearch(Services& services, const Request& request) {
    // No profile values come with this request, so the service looks up the host's stored profile
    // by id for the message. The same goes for InviteToRoom.
    services.parties.CancelSearch(request.Id("userId"), request.Id("partyId"), request.Id("friendId"));
    return k_emptyReply;
}

std::string InviteToRoom(Services& services, const Request& request) {
    services.parties.InviteToRoom(request.Id("userId"), request.Id("partyId"), request.Id("friendId"),
                                  request.Text("roomName"), request.Text("gameMode"));
    return k_emptyReply;
}

std::string UpdateLeaderboard(Services& services, const Request& request) {
    // Comes before Record because both board queries join scores to players: a score whose user
    // has no row there would not be listed.
    const Player player = services.players.Update({.id = request.Id("userId"), .nickname = request.Text("nickname")});
    // The braces fill MatchResult by position: experience, score, victory. The month is not taken
    // from the request, as Record reads the server's clock.
    services.leaderboards.Record(player.id, request.Text("region"),
                                 {request.Integer32("xp"), request.Integer32("score"), request.Flag("isVictory")});
    return k_emptyReply;
}

std::string UpdateNickname(Services& services, const Request& request) {
    // Boards and friend lists join the players table when they are read, so a new nickname shows
    // there without touching their own rows.
    services.players.Update({.id = request.Id("userId"), .nickname = request.Text("newNickname")});
    return k_emptyReply;
}

std::string GetTopPlayers(Services& services, const Request& request) {
    // An empty region selects the world's board, here and in GetPlayerStats.
    return WriteJson(services.leaderboards.TopPlayers(request.Text("region")));
}

std::string GetPlayerStats(Services& services, const Request& request) {
    // A player without a result on that board this month gets NotFound rather than a row of zeros.
    return WriteJson(services.leaderboards.StatsOf(request.Id("userId"), request.Text("region")));
}

std::string GetServerTime(Services& services, const Request& /*request*/) {
    // This is the same clock that decides the leaderboards' month and the expiry of messages and
    // parties.
    return WriteJson(
        platform::Node::MakeMap({{"success", true}, {"utcTime", platform::FormatIsoDate(services.clock.UtcNow())}}));
}

} // namespace

// Each entry gives the name, method, access and handler. Where a fifth value is present and not
// empty, it names the request value that holds the acting player's id. The three Signed entries
// that leave it empty, declineInvitation, notifyPartyMembers and leaveParty, hand the caller to a
// service that checks ownership against the stored invitation or party. The list after it holds
// value names, which must match what the handler reads: Introduce with "user", for example, needs
// userId, userAvatar and userNickname.
std::vector<Endpoint> GameEndpoints() {
    using enum protocol::HttpMethod;
    using enum Access;
    // clang-format off
    return {
        {"updateFcmToken",        Post, Signed, UpdatePushToken,       "userId",   {"userId", "fcmToken"}},
        {"sendInvitation",        Post, Signed, SendInvitation,        "senderId", {"senderId", "senderAvatar", "senderNickname", "receiverId"}},
        {"acceptInvitation",      Post, Signed, AcceptInvitation,      "senderId", {"invitationId", "senderId", "senderAvatar", "senderNickname"}},
        {"declineInvitation",     Post, Signed, DeclineInvitation,     "",         {"invitationId"}},
        {"getFriendsList",        Get,  Signed, GetFriendsList,        "userId",   {"userId"}},
        {"getPendingInvitations", Get,  Signed, GetPendingInvitations, "userId",   {"userId"}},
        {"removeFriend",          Post, Signed, RemoveFriend,          "userId",   {"userId", "friendId"}},
        {"createParty",           Post, Signed, CreateParty,           "userId",   {"userId", "userAvatar", "userNickname", "regionId"}},
        {"joinParty",             Post, Signed, JoinParty,             "userId",   {"userId", "userAvatar", "userNickname", "partyId"}},
        {"notifyPartyMembers",    Post, Signed, NotifyPartyMembers,    "",         {"partyId"}},
        {"leaveParty",            Post, Signed, LeaveParty,            "",         {"userId", "partyId"}},
        {"inviteParty",           Post, Signed, InviteToParty,         "userId",   {"userId", "userAvatar", "userNickname", "partyId", "friendId"}},
        {"partyCharacterUpdated", Post, Signed, AnnounceCharacter,     "userId",   {"userId", "userAvatar", "partyId", "friendId"}},
        {"partyCancelSearch",     Post, Signed, CancelSearch,          "userId",   {"userId", "partyId", "friendId"}},
        {"roomInvite",            Post, Signed, InviteToRoom,          "userId",   {"userId", "friendId", "roomName", "gameMode", "partyId"}},
        {"updateLeaderboard",     Post, Signed, UpdateLeaderboard,     "userId",   {"userId", "nickname", "xp", "score", "isVictory", "region", "timestamp"}},
        {"updateNickname",        Post, Signed, UpdateNickname,        "userId",   {"userId", "newNickname"}},
        {"getTopPlayers",         Get,  Public, GetTopPlayers},
        {"getPlayerStats",        Get,  Public, GetPlayerStats},
        {"getServerTime",         Post, Public, GetServerTime},
    };
    // clang-format on
}

} // namespace server
