#pragma once

#include "game/core/prelude.h"
#include "game/ui/hud/camera_watch.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class Image;
class Label;
class LayoutElement;
class RectTransform;
} // namespace platform

namespace game {

class CountdownTimerNetwork;
class ICharacterHandler;
struct CharacterData;
struct WeaponConfig;
enum class CharacterDamageTagDetector : uint8_t;

/// One stat of a character as a bar: the value, a trailing bar that catches up after a loss, the number, and a notice
/// when something tries to fill it beyond full.
class PlayerStatPresenter final : public Component {
public:
    PlayerStatPresenter& Bind(float maxValue, bool shakeSupport);
    void SetValue(float value, bool withAnimation);
    void OnChangeValue(float value) { SetValue(value, true); }
    void ShowNotificationFullMarker();
    void StopAllAnimations();
    bool IsHidden() const;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { StopAllAnimations(); }
    void KillSequence();
    void StopShowIsFullMarkerProcessing();
    void PlayAnimationBar(float target);
    void SetHidden(bool hidden);
    Sequence ShowNotificationFullMarkerProcessing();

    Ref<RectTransform> m_rootBars;
    Ref<Image> m_filledImg;
    Ref<Image> m_lastFilledImg;
    Ref<Label> m_valueTxt;
    Ref<Label> m_txtNotificationFullMarker;
    bool m_hideAfterZeroLastFilledZeroValue = false;
    Ref<LayoutElement> m_layoutElement;
    Ref<CanvasGroup> m_cg;

    float m_maxValue = 1;
    float m_lastValue = -1;
    bool m_shakeSupport = false;
    TweenSequence m_seqChangeValue;
    SequenceHandle m_showNotificationFullMarkerProcessing;
};

/// Armour and health of a character: the one on screen, which the spectator follows, or a fixed one given to `Bind`.
class PlayerStatsPresenter final : public Component {
public:
    /// Fixed mode: shows that character from now on.
    PlayerStatsPresenter& Bind(CharacterData& staticCharacterData);
    /// Fixed mode: forgets the character, so that a pooled pair shown again follows nobody until it is bound.
    void Unbind();
    bool IsAllHidden() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnGameLaunched();
    void OnChangeSpectatedCharacterEvent(CharacterData* characterData);
    void SubscribeToEvents(bool spectatorSet);
    void UnSubscribeFromEvents();
    void OnPreparingTimerStop(CountdownTimerNetwork& timer);
    void OnDeath(ICharacterHandler* killer, CharacterDamageTagDetector tag, const WeaponConfig* weapon);
    void OnRevive(ICharacterHandler& character);
    void SetVisible(bool visible);

    Ref<CanvasGroup> m_cg;
    Ref<PlayerStatPresenter> m_armor;
    Ref<PlayerStatPresenter> m_health;
    bool m_supportSpectatorMode = true;

    Ref<CharacterData> m_spectatedCharacterData;
    /// The character whose events are subscribed now.
    Ref<CharacterData> m_subscribedCharacter;
    Ref<CountdownTimerNetwork> m_preparingTimer;
    CameraWatch m_cameraWatch;
};

} // namespace game
