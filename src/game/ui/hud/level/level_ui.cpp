/*
 * Shows networked countdowns as text and switches the level's UI on once the local character is
 * there. A label subscribes to the countdown it is given, and from then on that countdown's start,
 * tick and stop events show it, rewrite it and hide it. The root display hands the running mode's
 * countdowns to its two labels whenever it is enabled. The controller waits in two steps, first
 * for the game launch and then for the local character's spawn, and drops each subscription once
 * it has served.
 */
#include "game/ui/hud/level/level_ui.h"

#include <fmt/format.h>

#include "game/app/api/audio_manager.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text/label.h"

namespace game {

void UINetworkTimer::Describe(Fields& fields) {
    fields.Optional("playTickSound", m_playTickSound);
    fields.Optional("tickSoundName", m_tickSoundName);
    fields.Optional("soundTickForLatestSeconds", m_soundTickForLatestSeconds);
    fields.Optional("showTotalSeconds", m_showTotalSeconds);
    fields.Optional("showTickAnimation", m_showTickAnimation);
    fields.Optional("tickAnimationClipName", m_tickAnimationClipName);
    fields.Optional("tickAnimator", m_tickAnimator);
    fields.Required("txtTimer", m_txtTimer);
}

void UINetworkTimer::SetTimer(CountdownTimerNetwork* timer) {
    // Handlers left on a countdown bound before are dropped too: only the last one speaks to this label.
    if (CountdownTimerNetwork* previous = m_timer.Get()) {
        previous->OnStartEvent.RemoveAll(this);
        previous->OnTickSecondsEvent.RemoveAll(this);
        previous->OnStopEvent.RemoveAll(this);
    }
    m_timer = timer;
    // Null only unbinds: the label stays shown or hidden as it was.
    if (!timer)
        return;
    timer->OnStartEvent.RemoveAll(this);
    timer->OnTickSecondsEvent.RemoveAll(this);
    timer->OnStopEvent.RemoveAll(this);
    timer->OnStartEvent.Add(this, &UINetworkTimer::OnTimerStart);
    timer->OnTickSecondsEvent.Add(this, &UINetworkTimer::OnTick);
    timer->OnStopEvent.Add(this, &UINetworkTimer::OnTimerStop);
    // A countdown bound while it runs has already sent its start event, so the matching handler is
    // called by hand to bring the label into step.
    if (timer->IsOn())
        OnTimerStart(*timer);
    else
        OnTimerStop(*timer);
}

void UINetworkTimer::OnDestroy() {
    // Takes the handlers off, so that a countdown that outlives this label does not call into it.
    SetTimer(nullptr);
}

void UINetworkTimer::OnTimerStart(CountdownTimerNetwork& timer) {
    if (!Object().IsActiveSelf())
        Object().SetActive(true);
    // Replaces the text of an earlier run without waiting for the first tick; the tick animation
    // and sound can play here too.
    Refresh(timer);
}

void UINetworkTimer::OnTick(CountdownTimerNetwork& timer) {
    Refresh(timer);
}

void UINetworkTimer::OnTimerStop(CountdownTimerNetwork&) {
    if (Object().IsActiveSelf())
        Object().SetActive(false);
}

void UINetworkTimer::Refresh(const CountdownTimerNetwork& timer) {
    // Total seconds are shown one up and cut to a whole number: with 4.3 left the label reads 5,
    // and with 0.3 left it reads 1. The size returned is that of the full text even if the buffer
    // was too short, hence the cap below.
    const std::size_t length =
        m_showTotalSeconds
            ? fmt::format_to_n(m_text.data(), m_text.size(), "{}", static_cast<int>(timer.TotalSeconds() + 1)).size
            : fmt::format_to_n(m_text.data(), m_text.size(), "{:02}:{:02}", timer.Minutes(), timer.Seconds()).size;
    m_txtTimer->SetText(std::string_view(m_text.data(), std::min(length, m_text.size())));
    if (m_showTickAnimation && !m_tickAnimationClipName.empty() && m_tickAnimator &&
        m_tickAnimator->IsActiveAndEnabled())
        m_tickAnimator->Play(AnimatorId(m_tickAnimationClipName), /*layer=*/0);
    // The limit is compared with the time itself, not with the number shown: with a limit of 5, a
    // tick at 5.3 is silent and one at 4.3 sounds.
    if (m_playTickSound && !m_tickSoundName.empty() &&
        timer.TotalSeconds() <= static_cast<float>(m_soundTickForLatestSeconds))
        Game::CoreHandle().AudioManager().PlaySound(m_tickSoundName);
}

void EveryLevelUIController::Describe(Fields& fields) {
    fields.Required("uiRoots", m_uiRoots);
    fields.Optional("playerStatsUI", m_playerStatsUI);
}

void EveryLevelUIController::OnCreate() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    Gameplay().everyLevelUIController = this;
    Runner().OnGameLaunchedEvent.Add(this, &EveryLevelUIController::OnGameLaunched);
}

void EveryLevelUIController::OnDestroy() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    // Another controller may have registered itself since, and its entry must stay.
    if (Gameplay().everyLevelUIController.Get() == this)
        Gameplay().everyLevelUIController = nullptr;
    Gameplay().OnSpawnedLocalUserCharacterEvent.RemoveAll(this);
    Runner().OnGameLaunchedEvent.RemoveAll(this);
}

void EveryLevelUIController::OnGameLaunched() {
    Runner().OnGameLaunchedEvent.RemoveAll(this);
    Gameplay().OnSpawnedLocalUserCharacterEvent.Add(this, &EveryLevelUIController::OnSpawnedLocalUserCharacter);
    // The character may have spawned before the launch was announced; its event has then passed,
    // and only this flag tells of it.
    if (Gameplay().LocalUserCharacterSpawned.Value())
        ActivateRoots();
}

void EveryLevelUIController::OnSpawnedLocalUserCharacter(CharacterData&) {
    ActivateRoots();
}

void EveryLevelUIController::ActivateRoots() {
    // Dropped first, so that later spawns do not switch the roots on again.
    Gameplay().OnSpawnedLocalUserCharacterEvent.RemoveAll(this);
    for (const Ref<GameObject>& root : m_uiRoots) {
        if (root)
            root->SetActive(true);
    }
}

void EveryLevelRootUI::Describe(Fields& fields) {
    fields.Required("cgRoot", m_cgRoot);
    fields.Required("gameModeTimer", m_gameModeTimer);
    fields.Required("gameModePreparingTimer", m_gameModePreparingTimer);
}

void EveryLevelRootUI::OnCreate() {
    if (Game::HasCoreHandle() && Game::CoreHandle().HasUI())
        UI().CgInGameCommonDisplays = m_cgRoot;
}

void EveryLevelRootUI::OnDestroy() {
    if (Game::HasCoreHandle() && Game::CoreHandle().HasUI() && UI().CgInGameCommonDisplays.Get() == m_cgRoot.Get())
        UI().CgInGameCommonDisplays = nullptr;
}

void EveryLevelRootUI::OnEnable() {
    // Hiding comes before binding, because SetTimer shows the label at once when its countdown
    // already runs. A mode without one of the countdowns leaves that label hidden.
    m_gameModeTimer->Object().SetActive(false);
    m_gameModePreparingTimer->Object().SetActive(false);
    const IGameMode* mode = RunningMode();
    if (!mode || mode->gameModeModificator == EGameModeModificator::Tutorial)
        return;
    if (CountdownTimerNetwork* timer = mode->TryGetGameModeTimer())
        m_gameModeTimer->SetTimer(timer);
    if (CountdownTimerNetwork* timer = mode->TryGetGameModePreparingTimer())
        m_gameModePreparingTimer->SetTimer(timer);
}

void EveryLevelRootUI::OnDisable() {
    m_gameModeTimer->Object().SetActive(false);
    m_gameModePreparingTimer->Object().SetActive(false);
}

} // namespace game
