#pragma once

#include "game/match/api/game_mode.h"
#include "game/match/modes/base/level_history.h"
#include "game/match/setup/character_slot.h"

namespace game {

class MatchSetup;
struct CharacterData;

/// What all modes share: the phases, the level, the way from a loaded level to spawned characters, and the waits.
class GM_Base : public DataAsset, public IGameMode {
public:
    GM_Base();
    ~GM_Base() override;

    Sequence OnInit() override;
    Sequence OnStart() override;
    Sequence OnProcessing() final;
    Sequence OnEnd() final;
    Sequence OnDeInit() override;

    EGameModeState State() const final { return m_state; }
    bool RequestedForceExitFromCurrentGame() const final { return m_isExitRequested; }
    void ForceExitFromGameMode() final { m_isExitRequested = true; }
    /// The exit test while a match is being set up, when losing the room ends it too. Later, play goes on offline.
    bool IsRequestForceExitOrLeavingFromRoom();

    int GetRandomLevelId() final;
    void MarkLevelIdAsUsed(int levelId) final { m_levelHistory.MarkAsUsed(levelId); }
    const LevelSettings& GetSyncedLevelToLoad() const final;
    Sequence SpawnAndInitBots(bool initGameplayData) final;

    /// Gives everybody a team and ids. The master runs it once; by default all play for themselves.
    virtual CharacterSlots Distribute(const Lineup& lineup) const;
    virtual bool SpawnsBotsAtStart() const { return true; }

    /// Unscaled seconds, cut short by a forced exit.
    Sequence DelayProcessing(float duration) const;

    void Describe(Fields& fields) override { GameModeSettings::Describe(fields); }

protected:
    /// The match itself.
    virtual Sequence Play() = 0;
    virtual void OnKilledActorByActor(CharacterData& killed, CharacterData& killer);

    /// Cut short by a forced exit.
    template <typename Condition>
    auto WaitWhile(Condition condition) const {
        return While([this, condition] { return !m_isExitRequested && condition(); });
    }

    Sequence SlowMotionProcessing(float duration);
    /// Keeps the player's score as a defeat, to be sent should the game be closed before the result screen.
    static void CacheMatchResult();
    static CharacterData& LocalCharacter();

private:
    void SetState(EGameModeState state);
    void ResetMatch();

    LevelHistory m_levelHistory;
    std::unique_ptr<MatchSetup> m_setup;
    EGameModeState m_state = EGameModeState::Init;
    bool m_isExitRequested = false;
};

} // namespace game
