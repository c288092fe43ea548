#pragma once

#include "game/core/values/observable_value.h"
#include "game/meta/api/leagues_config.h"

namespace game {

/// Turns what the player does in matches into experience, and the profile's experience into a place on the ladder.
class ILeaguesSystem : public Tracked {
public:
    /// The rank that the player works towards; the one before it is held.
    ObservableValue<const RankConfig*> CurrentRank;
    ObservableValue<const LeagueConfig*> CurrentLeague;
    ObservableValue<bool> AvailableRewards;
    ObservableValue<float> CurrentProgressRank;
    ObservableValue<float> CurrentProgressLeague;

    Event<const RankConfig&> OnRewardTakenFromRankEvent;
    /// After the last rank of any league.
    Event<const LeagueConfig&> OnRewardTakenFromLastLeagueEvent;
    /// The source, the type and the amount, for the HUD.
    Event<std::string_view, EResourceType, int> OnExpirienceEvent;

    /// Once the match runner exists.
    virtual void Initialize() = 0;
    virtual const LeaguesSystemConfig& Ladder() const = 0;

    /// The lowest rank that is reached and has not paid; null when there is none.
    virtual const RankConfig* TryGetRewardFromActualLeagueAndRank() const = 0;
    /// Pays that rank; any other is refused.
    virtual bool TakeRewardFromRank(const RankConfig& rank) = 0;
    virtual bool IsRewardTakenFromRank(const RankConfig& rank) const = 0;
    virtual bool IsRankAchieved(const RankConfig& rank) const = 0;
    /// From 0 to 1.
    virtual float GetRankProgress(const RankConfig& rank) const = 0;
    /// Goes on beyond 1 at the top of the ladder.
    virtual float GetLeagueProgress(const LeagueConfig& league) const = 0;

    bool LeagueIsCurrent(const LeagueConfig& league) const { return CurrentLeague.Value() == &league; }
    bool IsRewardTakenFromLeague(const LeagueConfig& league) const {
        return IsRewardTakenFromRank(league.ranks.back());
    }
};

} // namespace game
