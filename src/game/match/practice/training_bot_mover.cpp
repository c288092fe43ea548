/*
 * Walks a training bot to and fro by writing into its input snapshot before the input is
 * processed. Pauses and walks alternate on one timer, which runs down in a pause and up in a walk.
 * The strafe area comes from outside at each placement and is dropped at death, and without one
 * the bot gets no movement from here.
 */
#include "game/match/api/training_bot_mover.h"

#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/match/practice/static_bot_strafe_area.h"

namespace game {
namespace {

constexpr float k_arrivalDistance = 0.3f;

float DrawPhaseSeconds() {
    constexpr float k_shortest = 1.5f;
    constexpr float k_longest = 2.5f;
    return Rng().Range(k_shortest, k_longest);
}

} // namespace

TrainingBotMover::TrainingBotMover(ICharacterHandler& bot) : m_characterHandler(bot) {
    bot.Stats().OnDeathInfoEvent.Add(this, &TrainingBotMover::OnDeath);
    bot.InputManager().OnPreInputUpdated_2.Add(this, &TrainingBotMover::OnPreInputUpdated);
}

void TrainingBotMover::OnUpdateStrafeArea(StaticBotStrafeArea* area) {
    m_currentStrafeArea = area;
}

void TrainingBotMover::OnDeath() {
    m_currentStrafeArea = nullptr;
    // The bot may come back on another line, where the old destination would be wrong.
    m_destination.reset();
    PausePhase();
}

void TrainingBotMover::PausePhase() {
    m_timer = DrawPhaseSeconds();
    m_pausePhase = true;
}

bool TrainingBotMover::MoveProcessing() {
    // False means the bot is still pausing in this frame.
    if (m_pausePhase && m_timer > 0) {
        m_timer -= Time::UnscaledDelta();
        return false;
    }
    m_pausePhase = false;
    // A timer at or below zero means that the pause has just run out, so the length of the walk is
    // drawn now. With 0.01 s left and frames of 0.016 s, the timer goes to -0.006, then a length
    // is drawn and it climbs to 0.01, after which the length stays.
    if (m_timer <= 0)
        m_moveDiration = DrawPhaseSeconds();
    m_timer += Time::UnscaledDelta();
    return true;
}

void TrainingBotMover::OnPreInputUpdated() {
    ICharacterHandler& bot = m_characterHandler;
    // Only the machine that drives the bot writes its input, and only while the bot is static and
    // alive.
    if (!m_currentStrafeArea || !bot.IsLocalActor() || bot.BotMode() != BotMode::Static || bot.Stats().IsDead())
        return;
    InputSnapshot& snapshot = bot.InputManager().BotSnapshot();
    // Cleared before the phase is checked, so a pause does not go on with the last frame's
    // movement.
    snapshot.isRequiredMovement = false;
    if (!MoveProcessing())
        return;

    const Transform& root = bot.Root();
    if (!m_destination)
        m_destination = m_currentStrafeArea->GetNextRandomPosInsideRange(root.Position());
    // A walk ends on arrival or when its time is up, so a bot that is blocked does not push on for
    // ever.
    if (m_timer >= m_moveDiration || Distance(*m_destination, root.Position()) <= k_arrivalDistance) {
        m_destination.reset();
        return PausePhase();
    }

    // The input is relative to the bot, so the way is turned into its own axes: x is sideways and
    // z is forward. Height is dropped.
    const Vector3 way = root.InverseTransformDirection(*m_destination - root.Position());
    snapshot.moveDirection = Vector2{way.x, way.z}.Normalized();
    snapshot.isRequiredMovement = snapshot.moveDirection != Vector2{0, 0};
}

} // namespace game
