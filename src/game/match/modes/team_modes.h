#pragma once

#include "game/match/modes/base/gm_rounds.h"
#include "game/match/setup/distribution.h"
#include "game/multiplayer/api/networking_player.h"

namespace game {

/// Makes a timed mode one of teams of two.
template <std::derived_from<GM_Timed> Flow>
class InTeams : public Flow, public IGameModeTeam {
public:
    CharacterSlots Distribute(const Lineup& lineup) const override { return Distribution::TeamsOfTwo(lineup, Rng()); }

    void Describe(Fields& fields) override {
        Flow::Describe(fields);
        IGameModeTeam::Describe(fields);
    }

protected:
    bool IsOneEnemyLeft(const Standings& standings) const override { return standings.enemies.alive == 1; }

    bool CheckSpectatingMode(const Standings& standings) const override {
        const bool isAnybodyFighting = standings.aliveInOwnTeam > 0 || standings.enemies.teams > 1;
        return PlayersInTeamCount() > 1 && standings.enemies.alive > 0 && isAnybodyFighting;
    }
};

/// The last team alive wins: the team royale.
class GM_PVP_TEAM final : public InTeams<GM_Timed> {
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    Sequence Interlude(const Standings& standings) override;
    bool AnnouncesSkydive() const override { return false; }

    Sequence LookAtKiller(bool isTeamAlive);
};

/// The same in rounds.
class GM_PVP_TEAM_ROUNDS final : public InTeams<GM_Rounds> {
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    Sequence Interlude(const Standings& standings) override;
    bool IsOneEnemyLeft(const Standings& standings) const override;
};

/// Red against blue for kills, until the time is up. The level's `DM_Reviver` brings the dead back.
///
/// Every game counts the score from the deaths that it hears of, and each death is told by the game that drives the one
/// who died, so a death just before the end reaches the others after their clocks have run out. So the end is settled
/// in two steps that each game tells the room (`FightClosing`): it stops hurting anybody; once all others have, every
/// hit on its own characters has reached it, and it has told each death that they caused. Once all others have done
/// that too, it knows every hit and death that anybody knows, and decides from the same score as they do.
class GM_DM_TEAM final : public InTeams<GM_Timed>, public IGameModeDM {
public:
    CharacterSlots Distribute(const Lineup& lineup) const override;
    bool IsFightOver() const override { return m_ending.closing != NetworkingPlayer::FightClosing::Open; }

    Sequence OnInit() override;
    void Describe(Fields& fields) override;

private:
    /// How far the end of the fight has come.
    struct Ending {
        NetworkingPlayer::FightClosing closing = NetworkingPlayer::FightClosing::Open;
        bool isSettled = false;
    };

    Sequence Play() override;
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    Sequence Interlude(const Standings& standings) override;
    void OnThirtySecondsLeft() override;
    bool IsOneEnemyLeft(const Standings&) const override { return false; }
    bool CheckSpectatingMode(const Standings&) const override { return false; }
    bool AnnouncesSkydive() const override { return false; }

    Sequence LookAtKiller();
    void CloseFight();
    void TellClosing(NetworkingPlayer::FightClosing closing);
    Sequence Settle();

    Ending m_ending;
};

} // namespace game
