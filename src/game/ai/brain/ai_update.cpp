/*
 * Gives the registered bots their sensing turns from a single coroutine. `StartProcess` empties
 * the list before it launches the walk, so bots have to register after it. A turn goes through a
 * `BotAIUpdater`, which checks that the bot may sense, runs its sensors and then sets the flag
 * that lets the planners search again in the bot's own tick. The list may change while a scan is
 * suspended, and both the walk and the turn allow for that.
 */
#include "game/ai/brain/ai_update.h"

#include <algorithm>

#include "game/ai/brain/bot_ai.h"
#include "game/app/api/loop.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"

namespace game {

BotAIUpdater::BotAIUpdater(game::BotAI& botAI)
    : m_botAI(&botAI),
      m_owner(&botAI.CharacterHandler()),
      m_skydiving(&botAI.CharacterHandler().Skydiving()),
      m_inputManag(&botAI.CharacterHandler().InputManager()),
      m_sightSensor(&botAI.SightSensor()),
      m_lootBoxSoundSensor(&botAI.LootBoxSoundSensor()) {}

bool BotAIUpdater::IsValid() const {
    const ICharacterHandler* owner = m_owner;
    return m_botAI && owner && !owner->IsDestroyed() && owner->IsLocalActor() && owner->BotMode() == BotMode::Dynamic;
}

bool BotAIUpdater::IsTimeOfUpdate() const {
    return Time::Real() - m_latestUpdateTime >= k_minIntervalUpdate;
}

// `force` waives only the interval; a bot that is not driven here, or whose input is unavailable,
// is refused even then.
bool BotAIUpdater::MaySense(bool force) const {
    return IsValid() && m_inputManag->InputAvailable() && (force || IsTimeOfUpdate());
}

// The time is stamped when the scan is over, not when it began: one that ends at 10.0 s allows the
// next from 10.2 s.
void BotAIUpdater::Scanned() {
    m_lootBoxSoundSensor->Scan();
    m_latestUpdateTime = Time::Real();
}

Sequence BotAIUpdater::ProcessingRoutine(bool force) {
    if (!MaySense(force))
        co_return;
    // Until the bot has landed it has nothing to scan, and every turn lets it plan.
    if (m_skydiving->SkydiveCompleted()) {
        co_await m_sightSensor->ScanRoutine(force);
        // The scan may have taken several frames, in which the character can be destroyed or
        // change hands; then neither the time nor the planners' flag is touched.
        if (!IsValid())
            co_return;
        Scanned();
    }
    m_botAI->SetPlannersUpdatePending(true);
}

void BotAIUpdater::ProcessingNonRoutine(bool force) {
    if (!MaySense(force))
        return;
    if (m_skydiving->SkydiveCompleted()) {
        m_sightSensor->ScanNonRoutine(force);
        Scanned();
    }
    m_botAI->SetPlannersUpdatePending(true);
}

AIUpdate::AIUpdate() {
    m_updaters.reserve(k_initialCapacity);
}

AIUpdate::~AIUpdate() {
    m_procesing.Stop();
}

void AIUpdate::RegisterBot(game::BotAI* botAI) {
    if (!botAI)
        return;
    if (std::ranges::any_of(m_updaters, [&](const auto& updater) { return updater->BotAI() == botAI; }))
        return;
    m_updaters.push_back(std::make_shared<BotAIUpdater>(*botAI));
}

void AIUpdate::UnregisterBot(game::BotAI* botAI) {
    if (!botAI)
        return;
    const auto found = std::ranges::find_if(m_updaters, [&](const auto& updater) { return updater->BotAI() == botAI; });
    if (found != m_updaters.end())
        m_updaters.erase(found);
}

void AIUpdate::StartProcess() {
    StopProcess();
    m_procesing = Game::CoreHandle().Loop().StartCoroutine(Processing());
}

void AIUpdate::StopProcess() {
    m_procesing.Stop();
    m_procesing = {};
    m_updaters.clear();
}

// A running mode without a main timer counts as active; one whose timer is off counts only while
// the waiting-players timer runs.
bool AIUpdate::GameModeIsActive() {
    const IGameMode* mode = RunningMode();
    if (!mode || mode->State() != EGameModeState::Processing)
        return false;
    const CountdownTimerNetwork* timer = mode->TryGetGameModeTimer();
    if (!timer || timer->IsOn())
        return true;
    const CountdownTimerNetwork* waiting = mode->TryGetGameModeWaitingPlayersTimer();
    return waiting && waiting->IsOn();
}

Sequence AIUpdate::Processing() {
    while (!GameModeIsActive())
        co_await NextFrame();
    while (true) {
        bool sensed = false;
        // Backwards, and by index, since bots come and go while the walk waits on their scans.
        for (auto index = static_cast<std::ptrdiff_t>(m_updaters.size()) - 1; index >= 0; --index) {
            // With five bots, a walk at index 4 that loses two during its wait finds index 3 past
            // the end and goes on at 2.
            if (index >= std::ssize(m_updaters))
                continue;
            // A copy of the pointer, so that `UnregisterBot` can erase the entry during this turn
            // without destroying the updater under it.
            const std::shared_ptr<BotAIUpdater> updater = m_updaters[static_cast<std::size_t>(index)];
            if (!updater || !updater->IsValid())
                continue;
            co_await updater->ProcessingRoutine(false);
            sensed = true;
            co_await NextFrame();
        }
        // Without this wait, a pass that found no valid bot would loop on and never give the frame
        // back.
        if (!sensed)
            co_await NextFrame();
    }
}

} // namespace game
