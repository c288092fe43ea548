/*
 * Shows a character's armour and health as two bars that follow that character's stat events. The
 * pair presenter chooses whom to follow, either the character the camera watch reports or one
 * fixed by `Bind`, and moves its subscriptions whenever that changes. Each change runs in the same
 * order: unsubscribe from the old character, store the new one, subscribe, set the maxima, then
 * draw the current values without animation. After that the stat events go straight to the two
 * bars, while death, revival and the preparing countdown only switch the visibility of the pair.
 */
#include "game/ui/hud/stats/player_stats_presenter.h"

#include <charconv>

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_configs.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

constexpr float k_barCatchUpSeconds = 0.8f;
constexpr Shake k_lossShake{.strength = {10, 10, 0}, .duration = 0.8f, .vibrato = 20};
constexpr float k_noticeFadeInSeconds = 0.2f;
constexpr float k_noticeHoldSeconds = 0.8f;
constexpr float k_noticeFadeOutSeconds = 0.6f;

/// The stat limits of the running mode, or the character's own outside one.
const CharacterStatsConfig* StatsLimits(ICharacterHandler& character) {
    if (const IGameMode* mode = RunningMode(); mode && mode->characterStatsConfig)
        return mode->characterStatsConfig;
    return character.Stats().StatsConfig();
}

} // namespace

void PlayerStatPresenter::Describe(Fields& fields) {
    fields.Optional("rootBars", m_rootBars);
    fields.Required("filledImg", m_filledImg);
    fields.Required("lastFilledImg", m_lastFilledImg);
    fields.Optional("valueTxt", m_valueTxt);
    fields.Optional("txtNotificationFullMarker", m_txtNotificationFullMarker);
    fields.Optional("hideAfterZeroLastFilledZeroValue", m_hideAfterZeroLastFilledZeroValue);
    fields.Optional("layoutElement", m_layoutElement);
    fields.Required("cg", m_cg);
}

// Sets only the scale and clears the notice; the bar is not redrawn until the next `SetValue`.
// Callers therefore bind first and set the value afterwards.
PlayerStatPresenter& PlayerStatPresenter::Bind(float maxValue, bool shakeSupport) {
    m_maxValue = maxValue;
    m_shakeSupport = shakeSupport;
    if (m_txtNotificationFullMarker) {
        m_txtNotificationFullMarker->SetAlpha(0);
        m_txtNotificationFullMarker->Object().SetActive(false);
    }
    return *this;
}

bool PlayerStatPresenter::IsHidden() const {
    return m_cg->Alpha() <= 0;
}

// Only a fully opaque or fully transparent group is switched, so an alpha in between is left
// alone. The layout element is told to ignore a hidden bar, which lets the neighbouring elements
// close the gap.
void PlayerStatPresenter::SetHidden(bool hidden) {
    if (hidden && m_cg->Alpha() == 1)
        m_cg->SetAlpha(0);
    else if (!hidden && m_cg->Alpha() == 0)
        m_cg->SetAlpha(1);
    if (m_layoutElement && m_layoutElement->IsIgnored() != hidden)
        m_layoutElement->SetIgnored(hidden);
}

// The main bar jumps to the new value at once and only the trailing bar may lag. With a maximum of
// 100, an animated drop from 80 to 30 puts the main bar at 0.3 while the trailing one slides down
// to 0.3. A gain moves both at once. Every call first stops what is running, including a full
// notice still on screen.
void PlayerStatPresenter::SetValue(float value, bool withAnimation) {
    StopAllAnimations();
    if (!Object().IsActiveSelf())
        Object().SetActive(true);
    // A maximum of 0 would divide by zero; such a stat reads empty.
    const float target = m_maxValue > 0 ? value / m_maxValue : 0;
    m_filledImg->SetFillAmount(target);
    if (withAnimation) {
        if (m_lastValue < value)
            m_lastFilledImg->SetFillAmount(target);
        else if (m_lastValue > value)
            PlayAnimationBar(target);
        // A stat hidden at zero comes back with any refill, animated or not.
        if (m_hideAfterZeroLastFilledZeroValue && value > 0)
            SetHidden(false);
    } else {
        // Without animation there is no trailing bar to wait for, so a stat at zero is hidden
        // immediately.
        if (m_hideAfterZeroLastFilledZeroValue)
            SetHidden(value <= 0);
        m_lastFilledImg->SetFillAmount(target);
    }
    // A remainder between 0 and 1 reads as 1, so that a character still alive on 0.4 health does
    // not show 0. Other values lose their fraction in the cast: 57.9 reads 57. The fill above
    // still uses the exact value.
    const float shown = value > 0 && value < 1 ? 1 : value;
    if (m_valueTxt) {
        // An `int32_t` needs at most 11 characters with its sign, so 16 are enough and the result
        // of the conversion needs no error check.
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<int32_t>(shown)).ptr;
        m_valueTxt->SetText(std::string_view(digits.data(), end));
    }
    m_lastValue = shown;
}

void PlayerStatPresenter::PlayAnimationBar(float target) {
    KillSequence();
    m_seqChangeValue = TweenSequence::Create(*this);
    // A stat that hides at zero waits for the trailing bar to drain, so that the last loss is
    // still seen.
    m_seqChangeValue.Join(TweenFill(*m_lastFilledImg, target, k_barCatchUpSeconds).OnComplete(this, [this, target] {
        if (m_hideAfterZeroLastFilledZeroValue && target <= 0)
            SetHidden(true);
    }));
    if (m_shakeSupport && m_rootBars)
        m_seqChangeValue.Join(TweenShakePosition(m_rootBars->Object(), k_lossShake));
    m_seqChangeValue.OnKill(this, [this] {
        if (m_rootBars)
            m_rootBars->SetAnchoredPosition({0, 0});
    });
}

// The root goes back to its origin here as well, because a shake cut short could leave it
// displaced. The layout must therefore keep the root's resting position at (0, 0).
void PlayerStatPresenter::KillSequence() {
    m_seqChangeValue.Kill();
    m_seqChangeValue = {};
    if (m_rootBars)
        m_rootBars->SetAnchoredPosition({0, 0});
}

void PlayerStatPresenter::StopAllAnimations() {
    if (m_txtNotificationFullMarker)
        KillTweens(*m_txtNotificationFullMarker);
    KillSequence();
    StopShowIsFullMarkerProcessing();
}

void PlayerStatPresenter::StopShowIsFullMarkerProcessing() {
    if (m_txtNotificationFullMarker) {
        m_txtNotificationFullMarker->Object().SetActive(false);
        m_txtNotificationFullMarker->SetAlpha(0);
    }
    m_showNotificationFullMarkerProcessing.Stop();
    m_showNotificationFullMarkerProcessing = {};
}

// Restarts the notice from the beginning when another request comes while one is showing. The
// sequence is started only on an active, enabled bar.
void PlayerStatPresenter::ShowNotificationFullMarker() {
    StopShowIsFullMarkerProcessing();
    if (IsActiveAndEnabled())
        m_showNotificationFullMarkerProcessing = Start(ShowNotificationFullMarkerProcessing());
}

Sequence PlayerStatPresenter::ShowNotificationFullMarkerProcessing() {
    if (!m_txtNotificationFullMarker)
        co_return;
    Label& notice = *m_txtNotificationFullMarker;
    notice.Object().SetActive(true);
    co_await TweenAlpha(notice, 1, k_noticeFadeInSeconds);
    co_await Seconds(k_noticeHoldSeconds);
    co_await TweenAlpha(notice, 0, k_noticeFadeOutSeconds);
    // Ends by the same path as an interruption, so the label is inactive and transparent either
    // way and the handle is cleared.
    StopShowIsFullMarkerProcessing();
}

void PlayerStatsPresenter::Describe(Fields& fields) {
    fields.Optional("cg", m_cg);
    fields.Required("armor", m_armor);
    fields.Required("health", m_health);
    fields.Optional("supportSpectatorMode", m_supportSpectatorMode);
}

// Unsubscribing comes first because it works on the character subscribed so far. `false` leaves
// out the full notices and the loss shake, which only the spectator mode uses.
PlayerStatsPresenter& PlayerStatsPresenter::Bind(CharacterData& staticCharacterData) {
    UnSubscribeFromEvents();
    m_spectatedCharacterData = &staticCharacterData;
    SubscribeToEvents(false);
    return *this;
}

void PlayerStatsPresenter::Unbind() {
    UnSubscribeFromEvents();
    m_spectatedCharacterData = nullptr;
}

// Asks the bars' own groups, not the group of the pair, so a pair made invisible by `SetVisible`
// does not count as hidden here.
bool PlayerStatsPresenter::IsAllHidden() const {
    return m_armor->IsHidden() && m_health->IsHidden();
}

// Changes the alpha only. The object stays active, so the subscriptions survive and a revival can
// show the pair again.
void PlayerStatsPresenter::SetVisible(bool visible) {
    if (m_cg)
        m_cg->SetAlpha(visible ? 1.0f : 0.0f);
}

void PlayerStatsPresenter::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    if (!m_supportSpectatorMode) {
        // `OnDisable` dropped the subscriptions but kept the bound character, so showing the pair
        // again picks it up. The check for a subscribed character keeps a `Bind` made before this
        // from being subscribed twice.
        if (!m_subscribedCharacter && m_spectatedCharacterData)
            SubscribeToEvents(false);
        return;
    }
    Runner().WhenGameLaunched(this, &PlayerStatsPresenter::OnGameLaunched);
}

void PlayerStatsPresenter::OnDisable() {
    if (!Game::HasCoreHandle())
        return;
    if (m_supportSpectatorMode) {
        // The launch may not have come yet, so the pending callback is removed along with the
        // camera watch.
        Runner().OnGameLaunchedEvent.Remove(this, &PlayerStatsPresenter::OnGameLaunched);
        m_cameraWatch.Stop(*this);
    }
    UnSubscribeFromEvents();
    if (CountdownTimerNetwork* timer = m_preparingTimer.Get())
        timer->OnStopEvent.RemoveAll(this);
    m_preparingTimer = nullptr;
}

void PlayerStatsPresenter::OnGameLaunched() {
    m_cameraWatch.Follow(*this, &PlayerStatsPresenter::OnChangeSpectatedCharacterEvent);
    // The pair waits out the preparing countdown of a deathmatch, which starts only after the wait for players that
    // follows the launch; once the countdown has run out, as for a pair shown again later, it has nothing to wait for.
    IGameMode* mode = RunningMode();
    CountdownTimerNetwork* timer = mode && mode->IsGameModeIsDM() ? mode->TryGetGameModePreparingTimer() : nullptr;
    if (timer && !timer->TimerEstimated()) {
        m_preparingTimer = timer;
        timer->OnStopEvent.Add(this, &PlayerStatsPresenter::OnPreparingTimerStop);
        SetVisible(false);
    }
}

// With a null character the pair ends up subscribed to nobody, and the bars keep the last values
// they drew.
void PlayerStatsPresenter::OnChangeSpectatedCharacterEvent(CharacterData* characterData) {
    UnSubscribeFromEvents();
    m_spectatedCharacterData = characterData;
    SubscribeToEvents(true);
}

void PlayerStatsPresenter::SubscribeToEvents(bool spectatorSet) {
    CharacterData* data = m_spectatedCharacterData.Get();
    // Leaves `m_subscribedCharacter` null, so a fixed pair whose character has no handler yet
    // tries again on its next enable.
    if (!data || !data->characterHandler)
        return;
    ICharacterHandler& character = *data->characterHandler;
    ICharacterStats& stats = character.Stats();
    if (spectatorSet) {
        // The bars themselves are registered as the listeners here, so `UnSubscribeFromEvents` has
        // to remove them by the bars and not by this object.
        stats.OnArmorIsFullNotificationMessageRequestedEvent.Add(m_armor.Get(),
                                                                 &PlayerStatPresenter::ShowNotificationFullMarker);
        stats.OnHealthIsFullNotificationMessageRequestedEvent.Add(m_health.Get(),
                                                                  &PlayerStatPresenter::ShowNotificationFullMarker);
    }
    stats.OnChangeArmorEvent.Add(m_armor.Get(), &PlayerStatPresenter::OnChangeValue);
    stats.OnChangeHealthEvent.Add(m_health.Get(), &PlayerStatPresenter::OnChangeValue);
    stats.OnDeathFromSourceEvent.Add(this, &PlayerStatsPresenter::OnDeath);
    stats.OnReviveEvent.Add(this, &PlayerStatsPresenter::OnRevive);
    m_subscribedCharacter = data;

    // The maxima must be in place before the values are set, since `SetValue` divides by them.
    // Without limits the bars keep their previous maximum.
    if (const CharacterStatsConfig* limits = StatsLimits(character)) {
        m_armor->Bind(static_cast<float>(limits->maxArmor), spectatorSet);
        m_health->Bind(static_cast<float>(limits->maxHealth), spectatorSet);
    }
    m_armor->SetValue(stats.Armor(), false);
    m_health->SetValue(stats.Health(), false);
    // The events report only later changes, so the present state of the character is applied by
    // hand.
    if (stats.IsDead())
        OnDeath(nullptr, {}, nullptr);
    else
        OnRevive(character);
}

// Can be called with nothing subscribed: the animations stop in any case, and the removals are
// skipped when the character or its handler is gone.
void PlayerStatsPresenter::UnSubscribeFromEvents() {
    CharacterData* data = m_subscribedCharacter.Get();
    m_subscribedCharacter = nullptr;
    m_armor->StopAllAnimations();
    m_health->StopAllAnimations();
    if (!data || !data->characterHandler)
        return;
    ICharacterStats& stats = data->characterHandler->Stats();
    stats.OnArmorIsFullNotificationMessageRequestedEvent.RemoveAll(m_armor.Get());
    stats.OnHealthIsFullNotificationMessageRequestedEvent.RemoveAll(m_health.Get());
    stats.OnChangeArmorEvent.RemoveAll(m_armor.Get());
    stats.OnChangeHealthEvent.RemoveAll(m_health.Get());
    stats.OnDeathFromSourceEvent.RemoveAll(this);
    stats.OnReviveEvent.RemoveAll(this);
}

void PlayerStatsPresenter::OnPreparingTimerStop(CountdownTimerNetwork& timer) {
    SetVisible(true);
    timer.OnStopEvent.RemoveAll(this);
}

void PlayerStatsPresenter::OnDeath(ICharacterHandler*, CharacterDamageTagDetector, const WeaponConfig*) {
    SetVisible(false);
}

// Reads both stats again and draws them without animation, so the refill of a revived character
// appears at once.
void PlayerStatsPresenter::OnRevive(ICharacterHandler&) {
    SetVisible(true);
    const CharacterData* data = m_spectatedCharacterData.Get();
    if (!data || !data->characterHandler)
        return;
    ICharacterStats& stats = data->characterHandler->Stats();
    m_armor->SetValue(stats.Armor(), false);
    m_health->SetValue(stats.Health(), false);
}

} // namespace game
