#pragma once

#include "game/match/modes/base/gm_timed.h"

namespace game {

/// The range: no clock and no result. It lasts until the player leaves or dies.
class GM_Practice final : public GM_Base, public IGameModePVP, public IGameModeWithBots {
public:
    /// There is only ever one place.
    void SetCustomPlayersCount(int) override { IGameModePVP::SetCustomPlayersCount(1); }

    void Describe(Fields& fields) override;

private:
    Sequence Play() override;
};

/// A new player's first match, which cannot be lost. The tutorial window leads through it and brings the bots in.
class GM_Tutorial final : public GM_Timed, public IGameModeWithBots {
public:
    Sequence OnDeInit() override;
    bool SpawnsBotsAtStart() const override { return false; }

    void Describe(Fields& fields) override;

private:
    Sequence Play() override;
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    void OnKilledActorByActor(CharacterData& killed, CharacterData& killer) override;
    float SecondsAfterResult() const override { return 4; }

    int m_killsToEndTutorial = 3;
};

} // namespace game
