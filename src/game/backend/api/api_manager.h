#pragma once

#include "game/core/prelude.h"
#include "platform/cloud/cloud_connection.h"

namespace game {

namespace APIRequests {

constexpr const char* UPDATE_FCM_TOKEN = "updateFcmToken";
constexpr const char* SEND_INVITATION = "sendInvitation";
constexpr const char* ACCEPT_INVITATION = "acceptInvitation";
constexpr const char* DECLINE_INVITATION = "declineInvitation";
constexpr const char* GET_FRIENDS_LIST = "getFriendsList";
constexpr const char* GET_PENDING_INVITATIONS = "getPendingInvitations";
constexpr const char* REMOVE_FRIEND = "removeFriend";
constexpr const char* CREATE_PARTY = "createParty";
constexpr const char* JOIN_PARTY = "joinParty";
constexpr const char* NOTIFY_PARTY_MEMBERS = "notifyPartyMembers";
constexpr const char* LEAVE_PARTY = "leaveParty";
constexpr const char* PARTY_INVITE = "inviteParty";
constexpr const char* PARTY_CHARACTER_UPDATE = "partyCharacterUpdated";
constexpr const char* PARTY_CANCEL_SEARCH = "partyCancelSearch";
constexpr const char* ROOM_INVITE = "roomInvite";
constexpr const char* UPDATE_LEADERBOARD = "updateLeaderboard";
constexpr const char* GET_LEADERBOARD = "getTopPlayers";
constexpr const char* GET_PLAYER_STATS = "getPlayerStats";
constexpr const char* UPDATE_NICKNAME = "updateNickname";
constexpr const char* GET_SERVER_TIME = "getServerTime";
constexpr const char* XP = "xp";

} // namespace APIRequests

namespace SecurityHelper {

/// Base64 of HMAC-SHA256 under the API key, which is a setting. `data` is the request's signed values, run together.
std::string CreateSignature(std::string_view data);

} // namespace SecurityHelper

/// The game's signed API. A request never throws: a response that has not `Succeeded()` has the reason as its body, and
/// `JsonOf` turns that into an exception.
namespace APIManager {

/// `endPoint` includes the query.
Task<HttpResponse> GetRequest(std::string endPoint, std::string_view bearerToken = {});
Task<HttpResponse> PostRequest(std::string endPoint, std::string jsonPayload, std::string_view bearerToken);
Task<HttpResponse> EmptyPostRequest(std::string endPoint);
/// Posts a map, signed with its values in their order.
Task<HttpResponse> PostSigned(std::string endPoint, const Node& body);

} // namespace APIManager

} // namespace game
