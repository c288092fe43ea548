#pragma once

#include <memory>
#include <vector>

#include "game/ai/perception/hearing_sensor.h"
#include "game/ai/perception/sight_sensor.h"
#include "game/core/prelude.h"

namespace game {

class BotAI;
class ICharacterHandler;
class ICharacterInputManager;
class ICharacterSkydiving;

/// Decides whether a bot's turn really senses, and runs its scans.
class BotAIUpdater {
public:
    /// The least real time between two scans of one bot.
    static constexpr double k_minIntervalUpdate = 0.2;

    explicit BotAIUpdater(game::BotAI& botAI);

    /// The character is there, this client drives it, and it is a dynamic bot.
    bool IsValid() const;
    /// One sensing turn; the sight scan may spread it over several frames.
    Sequence ProcessingRoutine(bool force);
    /// The same turn at once.
    void ProcessingNonRoutine(bool force);
    bool IsTimeOfUpdate() const;

    game::BotAI* BotAI() const { return m_botAI; }

private:
    /// Whether a turn may sense now; false leaves the bot alone.
    bool MaySense(bool force) const;
    void Scanned();

    Ref<game::BotAI> m_botAI;
    Ref<ICharacterHandler> m_owner;
    ICharacterSkydiving* m_skydiving = nullptr;
    ICharacterInputManager* m_inputManag = nullptr;
    SightSensor* m_sightSensor = nullptr;
    LootBoxSoundSensor* m_lootBoxSoundSensor = nullptr;
    double m_latestUpdateTime = 0;
};

/// The bots of the running match, and the one sequence that gives them their turns to sense: one bot a frame, the last
/// registered first, each at most every 0.2 s of real time. What they do with it happens in their own ticks.
class AIUpdate {
public:
    static constexpr int k_initialCapacity = 20;

    AIUpdate();
    ~AIUpdate();

    /// Null and already registered brains are ignored.
    void RegisterBot(game::BotAI* botAI);
    void UnregisterBot(game::BotAI* botAI);
    /// Starts the sensing afresh, with nobody registered, once a level has loaded.
    void StartProcess();
    /// Stops the sensing and forgets the bots, after a mode has ended.
    void StopProcess();

    std::size_t Count() const { return m_updaters.size(); }
    bool IsProcessing() const { return m_procesing.IsRunning(); }

private:
    Sequence Processing();
    static bool GameModeIsActive();

    // Shared, so that a bot that leaves in the middle of its scan leaves the scan something to finish on.
    std::vector<std::shared_ptr<BotAIUpdater>> m_updaters;
    SequenceHandle m_procesing;
};

} // namespace game
