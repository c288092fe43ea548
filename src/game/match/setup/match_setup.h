#pragma once

#include "game/match/setup/character_slot.h"

namespace game {

class GM_Base;

/// One match's way from a loaded level to spawned characters, in step with the rest of the room. The master does the
/// shared work, and removes players who hold the others up. Every wait ends when the match is left.
class MatchSetup final : public Tracked {
public:
    explicit MatchSetup(GM_Base& mode) : m_mode(mode) {}

    Sequence Run();
    Sequence SpawnAndInitBots(bool initGameplayData);

private:
    /// Something that every player must have done, and how long the master waits for it.
    struct Milestone {
        bool (*isReachedByAll)(const Room*);
        bool (*isReachedBy)(const Player&);
        double patienceSeconds;
        /// What the master does towards it in each frame.
        void (MatchSetup::*masterWork)() = nullptr;
    };

    Sequence WaitForLevelLoaded();
    Sequence WaitAndPreparePlayersData();
    Sequence WaitOrSpawnLootBoxesIfNeed();
    Sequence TrySpawnLocalPlayersAndWaitRemotePlayers();

    Sequence WaitForAll(Milestone milestone);
    Sequence WaitForBotRecords();
    Sequence SpawnBots();
    void SpawnTrainingBots();
    void DistributeOnce();
    bool IsExiting();

    GM_Base& m_mode;
    /// Known only to the client that distributed them.
    CharacterSlots m_charactersSlots;
    bool m_joinPlayersToTeamsRequested = false;
};

} // namespace game
