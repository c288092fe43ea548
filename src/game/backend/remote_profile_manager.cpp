/*
 * Sends the player's match result and nickname changes to the backend as signed requests. Both
 * methods read the user id from the session's profile at the time of the call. LeaderboardEntry
 * describes a row of the leaderboard, with all its fields optional.
 */
#include "game/backend/api/remote_profile_manager.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/api_manager.h"
#include "game/core/time/ntp_date_time.h"

namespace game {

void LeaderboardEntry::Describe(Fields& fields) {
    fields.Optional("userId", userId);
    fields.Optional("nickname", nickname);
    fields.Optional("xp", xp);
    fields.Optional("totalBattles", totalBattles);
    fields.Optional("bestScore", bestScore);
    fields.Optional("maxWinStreak", maxWinStreak);
    fields.Optional("totalVictories", totalVictories);
}

Task<bool> RemoteProfileManager::UpdateLeaderboard(int score, bool isVictory) {
    const UserProfile& profile = Game::CoreHandle().Session().UserProfile;
    // Experience is cut to a whole number, so 12.9 is sent as 12. The time comes from the NTP
    // clock and is turned from ticks since the Unix epoch into seconds.
    const Node body =
        Node::MakeMap({{"userId", profile.UserProfileId.Value()},
                       {"nickname", profile.Nickname.Value()},
                       {"xp", TruncateToInt(profile.Exp.Value())},
                       {"score", score},
                       {"isVictory", isVictory},
                       {"region", profile.SelectedRegion.Value()},
                       {"timestamp", (NTPDateTime::Instance().NowUtc() - k_unixEpoch) / k_ticksPerSecond}});
    // The caller gets true when the request succeeded; the content of the reply is not passed on.
    co_return (co_await APIManager::PostSigned(APIRequests::UPDATE_LEADERBOARD, body)).Succeeded();
}

void RemoteProfileManager::UpdateNickname(std::string_view newNickname) {
    const std::string& userId = Game::CoreHandle().Session().UserProfile.UserProfileId.Value();
    // The outcome is not passed back, so the caller cannot tell whether the name was accepted.
    APIManager::PostSigned(APIRequests::UPDATE_NICKNAME,
                           Node::MakeMap({{"userId", userId}, {"newNickname", newNickname}}));
}

} // namespace game
