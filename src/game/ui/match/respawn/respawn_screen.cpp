/*
 * Shows the wait before a player enters the match, either the preparation at a start or the
 * cooldown after a death. Bind picks the timer that applies, subscribes to it and remembers it, so
 * that Unsubscribe can undo this on the next Bind or when the screen is disabled. Timer events
 * drive the text and the bar, and the end of the wait opens the HUD. Which of the two respawn
 * buttons is active is itself state: it decides both the text and whether a respawn is accepted.
 */
#include "game/ui/match/respawn/respawn_screen.h"

#include <cmath>

#include "game/app/api/audio_manager.h"
#include "game/app/api/localization.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/core/time/sync_timer.h"
#include "game/data/api/character_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_mode_kinds.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

void RespawnScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("bgCooldown", m_bgCooldown);
    fields.Required("pbCooldown", m_pbCooldown);
    fields.Required("btnRespawn", m_btnRespawn);
    fields.Required("btnRespawnNoActive", m_btnRespawnNoActive);
    fields.Required("txtCooldown", m_txtCooldown);
    fields.Required("txtCooldownNoActive", m_txtCooldownNoActive);
    fields.Optional("btnShowWeapons", m_btnShowWeapons);
    fields.Optional("btnHideWeapons", m_btnHideWeapons);
    fields.Optional("goWeaponsView", m_goWeaponsView);
}

void RespawnScreen::OnStart() {
    ScreenBase::OnStart();
    m_btnRespawn->OnClickEvent.Add(this, &RespawnScreen::OnBtnRespawn);
    if (m_btnShowWeapons)
        m_btnShowWeapons->OnClickEvent.Add(this, [this] { OnBtnShowWeapons(true); });
    if (m_btnHideWeapons)
        m_btnHideWeapons->OnClickEvent.Add(this, [this] { OnBtnShowWeapons(false); });
}

// Old subscriptions go first, so binding again does not double them. The screen starts locked and
// stays so when there is no mode, no preparing timer or no local character.
void RespawnScreen::Bind(bool isStartMatch, bool isFullRestartMode) {
    Unsubscribe();
    IGameMode* mode = RunningMode();
    m_dmSettings = mode ? mode->TryGetGameModeDMSettings() : nullptr;
    OnBtnShowWeapons(isStartMatch);
    SetLocked(true);
    if (!mode)
        return;

    // At a match start, or in modes that restart fully, only the preparing timer counts; the
    // branch returns before the mode timer and the cooldown are looked at.
    if (isStartMatch || isFullRestartMode) {
        CountdownTimerNetwork* preparing = mode->TryGetGameModePreparingTimer();
        if (!preparing)
            return;
        m_preparingTimer = preparing;
        preparing->OnStartEvent.Add(this, &RespawnScreen::OnPreparingStart);
        preparing->OnTickSecondsEvent.Add(this, [this](CountdownTimerNetwork& timer) {
            // The cast drops the fraction, so 1 is added: 2.9 seconds read as 3 and 0.4 as 1, and
            // the label does not reach 0 while time remains.
            SetTextCooldown(static_cast<int>(timer.TotalSeconds()) + 1, /*isTimerPreparing=*/true);
        });
        preparing->OnStopEvent.Add(this, [](CountdownTimerNetwork&) { UI().Show<IHUDScreen>(/*instantly=*/true); });
        SetTextCooldown(static_cast<int>(preparing->DurationInSec()), /*isTimerPreparing=*/true);
        // A timer that is already on has raised its start event before this subscription, so the
        // handler is called directly.
        if (preparing->IsOn())
            OnPreparingStart(*preparing);
        return;
    }

    if (CountdownTimerNetwork* timer = mode->TryGetGameModeTimer()) {
        // A mode timer that is not on means there is no respawn to wait for, so nothing more is
        // subscribed.
        if (!timer->IsOn()) {
            OnModeTimerStop();
            return;
        }
        m_modeTimer = timer;
        timer->OnStopEvent.Add(this, [this](CountdownTimerNetwork&) { OnModeTimerStop(); });
    }
    CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local)
        return;
    m_local = local;
    local->InWaitingAutoRespawnCooldown.OnChangedEvent.Add(this, &RespawnScreen::OnWaitingAutoRespawn);
    if (SyncTimer* cooldown = local->respawnCooldownTimer.get()) {
        m_cooldownTimer = cooldown;
        cooldown->OnStartEvent.Add(this,
                                   [this] { RunBar(static_cast<float>(ToSeconds(m_cooldownTimer->Remaining()))); });
        cooldown->OnTickSecondEvent.Add(this, [this](SyncTimer& timer) {
            SetTextCooldown(static_cast<int>(ToSeconds(timer.Remaining())), /*isTimerPreparing=*/false);
        });
        cooldown->OnStopEvent.Add(this, [] { UI().Show<IHUDScreen>(/*instantly=*/true); });
        // The death that brought this screen may have started the cooldown already.
        if (cooldown->IsOn()) {
            RunBar(static_cast<float>(ToSeconds(cooldown->Remaining())));
            SetTextCooldown(static_cast<int>(ToSeconds(cooldown->Remaining())), /*isTimerPreparing=*/false);
        }
    }
    // Comes last because it sets the lock from the current value and then rewrites the text, which
    // needs m_cooldownTimer and depends on the lock.
    OnWaitingAutoRespawn(local->InWaitingAutoRespawnCooldown.Value());
}

void RespawnScreen::OnDisable() {
    ScreenBase::OnDisable();
    OnBtnShowWeapons(false);
    Unsubscribe();
}

void RespawnScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

// Clears the pointers as well, so a second call finds nothing to do. The synchronized event is
// included because OnPreparingStart may still be waiting for it.
void RespawnScreen::Unsubscribe() {
    if (m_preparingTimer) {
        m_preparingTimer->OnStartEvent.RemoveAll(this);
        m_preparingTimer->OnSynchronizedEvent.RemoveAll(this);
        m_preparingTimer->OnTickSecondsEvent.RemoveAll(this);
        m_preparingTimer->OnStopEvent.RemoveAll(this);
    }
    if (m_modeTimer)
        m_modeTimer->OnStopEvent.RemoveAll(this);
    if (m_local)
        m_local->InWaitingAutoRespawnCooldown.OnChangedEvent.RemoveAll(this);
    if (m_cooldownTimer) {
        m_cooldownTimer->OnStartEvent.RemoveAll(this);
        m_cooldownTimer->OnTickSecondEvent.RemoveAll(this);
        m_cooldownTimer->OnStopEvent.RemoveAll(this);
    }
    m_preparingTimer = nullptr;
    m_modeTimer = nullptr;
    m_local = nullptr;
    m_cooldownTimer = nullptr;
}

void RespawnScreen::FrameStep() {
    if (Game::CoreHandle().Has<GamepadSystem>() &&
        Game::CoreHandle().GamepadSystem().MenuActionsSet().Confirm.WasReleased())
        OnBtnRespawn();
}

// While locked, the number counts down to the unlocking and not to the end of the cooldown: with 8
// seconds left and cooldownLockRespawn at 5, it shows 3. Once unlocked, or without deathmatch
// settings, only the word remains.
void RespawnScreen::SetTextCooldown(int seconds, bool isTimerPreparing) {
    const std::string base = Translate("spawn");
    std::string text = base;
    if (isTimerPreparing)
        text = fmt::format("{} ({})", base, seconds);
    else if (m_btnRespawnNoActive->IsActiveSelf() && m_dmSettings)
        text = fmt::format("{} ({})", base, seconds - m_dmSettings->cooldownLockRespawn);
    m_txtCooldown->SetPlainText(text);
    m_txtCooldownNoActive->SetPlainText(text);
}

void RespawnScreen::SetLocked(bool locked) {
    m_btnRespawn->Object().SetActive(!locked);
    m_btnRespawnNoActive->SetActive(locked);
}

// The bar takes its full length from the timer's seconds, so it starts only once the timer is
// synchronized. Both listeners remove themselves, so the bar is started once per binding.
void RespawnScreen::OnPreparingStart(CountdownTimerNetwork& timer) {
    timer.OnStartEvent.RemoveAll(this);
    if (timer.IsSynchronized()) {
        RunBar(timer.TotalSeconds());
        return;
    }
    timer.OnSynchronizedEvent.Add(this, [this](CountdownTimerNetwork& synced) {
        synced.OnSynchronizedEvent.RemoveAll(this);
        RunBar(synced.TotalSeconds());
    });
}

void RespawnScreen::OnModeTimerStop() {
    const IGameMode* mode = RunningMode();
    // In a mode played in rounds, the timer's stop does not end the match until an end case is
    // detected, so the screen stays.
    if (!mode || (mode->IsGameModeIsRounds() && !mode->DetectedEndGameCase.Value()))
        return;
    UI().Show<IEmptyScreen>(/*instantly=*/true);
}

void RespawnScreen::OnWaitingAutoRespawn(bool active) {
    // The lock is changed before the text, because the text reads which button is active.
    SetLocked(!active);
    if (m_cooldownTimer)
        SetTextCooldown(static_cast<int>(ToSeconds(m_cooldownTimer->Remaining())), /*isTimerPreparing=*/false);
}

void RespawnScreen::OnBtnRespawn() {
    // The gamepad calls this directly, past the hidden button, so the lock has to be checked here.
    if (!m_btnRespawn->Object().IsActiveSelf())
        return;
    if (m_cooldownTimer)
        m_cooldownTimer->Stop();
    // Asked for here as well, since there may be no cooldown timer whose stop event would do it.
    UI().Show<IHUDScreen>(/*instantly=*/true);
}

void RespawnScreen::OnBtnShowWeapons(bool show) {
    // Without a weapon picker in the scene there is nothing to open.
    const bool canShow = show && m_goWeaponsView;
    if (m_goWeaponsView)
        m_goWeaponsView->SetActive(canShow);
    InWeaponsMode.Set(canShow);
    // The opening button shows only while the picker exists and is closed.
    if (m_btnShowWeapons)
        m_btnShowWeapons->Object().SetActive(!canShow && m_goWeaponsView);
}

void RespawnScreen::RunBar(float seconds) {
    // Zero or negative time starts no bar, which also keeps the division by the duration valid.
    if (seconds > 0)
        Start(ShowRespawnCooldownProcess(seconds));
}

// Shrinks the bar in proportion to the time left: with a background 200 wide and 5 seconds in all,
// 2 seconds left give 80. Unscaled time keeps it independent of the game's time scale, and the
// clamp at 0 makes the last step exactly empty.
Sequence RespawnScreen::ShowRespawnCooldownProcess(float duration) {
    const float width = m_bgCooldown->SizeDelta().x;
    for (float remaining = duration; remaining > 0;) {
        remaining = std::max(remaining - Time::UnscaledDelta(), 0.0f);
        m_pbCooldown->SetSizeDelta({width * remaining / duration, m_pbCooldown->SizeDelta().y});
        co_await NextFrame();
    }
}

} // namespace game
