/*
 * Declares the league system behind ILeaguesSystem, with queries about ranks and rewards in public
 * and the event handlers in private.
 */
#pragma once

#include "game/meta/api/leagues_system.h"

namespace game {

class LeaguesSystem final : public ILeaguesSystem {
public:
    LeaguesSystem();

    void Initialize() override;
    const LeaguesSystemConfig& Ladder() const override { return m_ladder; }

    const RankConfig* TryGetRewardFromActualLeagueAndRank() const override;
    bool TakeRewardFromRank(const RankConfig& rank) override;
    bool IsRewardTakenFromRank(const RankConfig& rank) const override;
    bool IsRankAchieved(const RankConfig& rank) const override;
    float GetRankProgress(const RankConfig& rank) const override;
    float GetLeagueProgress(const LeagueConfig& league) const override;

private:
    void UpdateData();
    void OnReceivedGameActionData(const GameActionData& action);
    /// Counts the action against the match's cap.
    bool ExceedsCap(const GameActionData& action);

    // Ranks are compared by address against this ladder, so it must stay in place for the system's
    // lifetime.
    const LeaguesSystemConfig& m_ladder;
    // Set back to 0 when a game mode starts, by the handler that Initialize adds.
    int m_cappedActionsInMatch = 0;
};

} // namespace game
