#pragma once

#include "game/core/prelude.h"
#include "game/ui/hud/camera_watch.h"

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform

namespace game {

class GameObjectPool;
class ICharacterHandler;
class IDamageReceiver;
class ILocalCamera;
struct CharacterData;
class DamageIndicatorsDisplay;

/// Flashes at the centre when the local player's weapon hits: all hits of a frame make one flash, red and larger for a
/// head shot, with a sound for hits on a body.
class HitMarkerDisplay final : public Component {
public:
    void ShowHitMarker(bool isHitToCharacterBody, bool headShot, bool isHitKill);
    void HideHitMarker();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCurrentWeaponHit(IDamageReceiver& receiver);
    void OnWatchedChanged(CharacterData* watched);
    Sequence ShowHitMarkerProcessing();

    Ref<Image> m_imgHitMarker;
    Ref<CanvasGroup> m_cgHitMarker;
    Ref<RectTransform> m_rectHitMarker;
    Color m_hitColor = Color::White();
    Color m_headShotHitColor{1, 0, 0, 1};
    std::string m_hitMarkerSound;
    std::string m_hitHeadShotMarkerSound;
    std::string m_hitHeadShotKillMarkerSound;
    float m_fadeOutDuration = 0.5f;
    float m_minSize = 23;
    float m_maxSize = 75;
    float m_headshotMaxSize = 175;

    /// Whose changes of target reset the marker, while shown.
    CameraWatch m_cameraWatch;
    int64_t m_lastFrameHit = 0;
    bool m_isHitToCharacterBody = false;
    bool m_headShot = false;
    bool m_isHitKill = false;
    SequenceHandle m_showHitMarkerProcessing;
};

/// One arrow of the damage indicators, turned towards its attacker as the camera turns.
class DamageIndicatorDisplay final : public Component {
public:
    /// The owner is told when the arrow has faded out.
    DamageIndicatorDisplay& Bind(ICharacterHandler& attacker, Transform& camera, DamageIndicatorsDisplay& owner);
    void Show(float fadeSeconds, float delaySeconds);
    int16_t DamageOwnerId() const { return m_damageOwnerId; }
    void SetDamageOwnerId(int16_t id) { m_damageOwnerId = id; }
    float Alpha() const;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void LateStep() override;
    Sequence ShowProcessing(float fadeSeconds, float delaySeconds);

    Ref<RectTransform> m_rect;
    Ref<CanvasGroup> m_cg;
    Ref<ICharacterHandler> m_sourceDamage;
    Ref<DamageIndicatorsDisplay> m_onHide;
    Ref<Transform> m_localCameraTransform;
    Vector3 m_targetWorldPosition{0, 0, 0};
    SequenceHandle m_showProcessing;
    int16_t m_damageOwnerId = -1;
};

/// An arrow for each character that damages the local one, pointing at it and fading after a while.
class DamageIndicatorsDisplay final : public Component {
public:
    void ReleaseIndicator(DamageIndicatorDisplay& arrow);
    std::size_t ActiveCount() const { return m_activeIndicators.size(); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDamageFromSource(ICharacterHandler& attacker, float damage);

    Ref<GameObjectPool> m_indicatorsPool;
    float m_fadeOutDelay = 0.5f;
    float m_fadeOutDuration = 1.0f;
    /// The arrow of each attacker, by its id.
    std::vector<std::pair<int16_t, Ref<DamageIndicatorDisplay>>> m_activeIndicators;
    Ref<Transform> m_localCameraTransform;
    Ref<CharacterData> m_character;
};

/// Tints the screen when the local character is hurt: more for more damage, fading after a moment.
class DamageFullscreenDisplay final : public Component {
public:
    void ShowEffect(float damage);
    void HideEffect();
    float Alpha() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> m_img;
    float m_fadeOutDelay = 0.3f;
    float m_fadeOutDuration = 2.0f;
    Ref<CharacterData> m_character;
};

} // namespace game
