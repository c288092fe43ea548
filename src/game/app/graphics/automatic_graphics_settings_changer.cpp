/*
 * Watches the frame rate while a match is being played and lowers the graphics one step at a time.
 * Multisampling goes first; only once it is off does the quality level itself come down. Both
 * paths share HasStayedBelow and its running total, and they act by writing to Settings, whose
 * handlers pass the change on to the engine.
 */
#include "game/app/graphics/automatic_graphics_settings_changer.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"

namespace game {
namespace {

constexpr float k_updateInterval = 0.5f;
constexpr float k_delayBetweenConfig = 5;

/// Losing the focus counts as a pause of the loop.
bool IsMatchBeingPlayed() {
    const IGameMode* mode = Game::CoreHandle().GameProcessor().CurrentGameMode();
    return mode && mode->State() == EGameModeState::Processing && !Game::CoreHandle().Loop().IsPaused();
}

template <typename Level>
Level OneLower(Level level) {
    // Needs a level above the lowest, as there is no check here. FrameStep rules out Off and
    // CheckAndChangeGraphicsQuality rules out VeryLow before they get this far.
    return static_cast<Level>(static_cast<int>(level) - 1);
}

} // namespace

void AutomaticGraphicsSettingsChanger::FrameStep() {
    if (!Game::CoreHandle().Has<IGameProcessor>())
        return;
    const Settings& settings = Game::CoreHandle().Session().Settings;
    const QualityType quality = settings.GraphicsQuality.Value();
    // The exchange stands first so that the latest quality is noted even outside a match. A new
    // quality, whoever set it, or a pause throws away what was measured, since old samples say
    // nothing about the new state.
    if (std::exchange(m_latestGraphicsQualityType, quality) != quality || !IsMatchBeingPlayed()) {
        m_sampler = {};
        m_durationDetectedLowFps = 0;
    } else if (settings.RequiredToUseMsaaPresset.Value() != MSAAPresset::Off) {
        CheckAndChangeMSAAPresset();
    } else {
        CheckAndChangeGraphicsQuality();
    }
}

void AutomaticGraphicsSettingsChanger::CheckAndChangeGraphicsQuality() {
    Session& session = Game::CoreHandle().Session();
    // After a step down nothing is sampled for five seconds of play, which gives the new level
    // time to settle.
    if (m_durationDelay > 0) {
        m_durationDelay -= Time::UnscaledDelta();
        return;
    }
    if (!HasStayedBelow(session.RemoteConfig().minFPS))
        return;
    // There is no step left to take, so the low rate is only reported, and again after each
    // further full spell.
    if (m_latestGraphicsQualityType == QualityType::VeryLow) {
        Game::CoreHandle().BackendProvider().Analytics().SendEventLowFps();
        return;
    }
    m_durationDelay = k_delayBetweenConfig;
    session.Settings.GraphicsQuality.Set(OneLower(m_latestGraphicsQualityType));
}

void AutomaticGraphicsSettingsChanger::CheckAndChangeMSAAPresset() {
    Session& session = Game::CoreHandle().Session();
    const MSAAPresset level = session.Settings.RequiredToUseMsaaPresset.Value();
    if (HasStayedBelow(level == MSAAPresset::X4 ? session.RemoteConfig().minFPSMSAAX4
                                                : session.RemoteConfig().minFPSMSAAX2))
        session.Settings.SetMsaaPressetInternal(OneLower(level));
}

bool AutomaticGraphicsSettingsChanger::HasStayedBelow(int minimumFps) {
    const std::optional<double> fps = m_sampler.AddFrame(Time::UnscaledDelta(), k_updateInterval);
    if (!fps)
        return false;
    // Truncated, so with a minimum of 30 a rate of 29.9 counts as low and 30.0 does not.
    const bool isLow = TruncateToInt(*fps) < minimumFps;
    // Grows by half a second for each low sample: a durationLowFps of 3 takes six in a row, and
    // one good sample starts the count again.
    m_durationDetectedLowFps = isLow ? m_durationDetectedLowFps + k_updateInterval : 0;
    if (!isLow || m_durationDetectedLowFps < Game::CoreHandle().Session().RemoteConfig().durationLowFps)
        return false;
    m_durationDetectedLowFps = 0;
    return true;
}

} // namespace game
