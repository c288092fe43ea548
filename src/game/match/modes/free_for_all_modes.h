#pragma once

#include "game/match/modes/base/gm_rounds.h"

namespace game {

/// Makes a timed mode one in which everybody plays for themselves.
template <std::derived_from<GM_Timed> Flow>
class FreeForAll : public Flow, public IGameModePVP {
public:
    void Describe(Fields& fields) override {
        Flow::Describe(fields);
        IGameModePVP::Describe(fields);
    }

protected:
    bool IsOneEnemyLeft(const Standings& standings) const override {
        return PlayersCount() > 2 && standings.aliveInOwnTeam == 2;
    }

    bool CheckSpectatingMode(const Standings& standings) const final {
        return PlayersCount() > 2 && standings.aliveInOwnTeam > 1;
    }
};

/// The last one alive wins: the free-for-all, and the battle royale.
class GM_PVP final : public FreeForAll<GM_Timed> {
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    Sequence Interlude(const Standings& standings) override;

    Sequence LookAtKiller(bool doesFightGoOn);
};

/// The same in rounds: the duel.
class GM_PVP_ROUNDS final : public FreeForAll<GM_Rounds> {
    WinRules::Verdict CheckEndGame(const Standings& standings) const override;
    Sequence Interlude(const Standings& standings) override;
    bool IsOneEnemyLeft(const Standings& standings) const override;
};

} // namespace game
