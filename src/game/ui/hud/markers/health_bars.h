#pragma once

#include "game/ui/hud/api/world_health_bars.h"

namespace platform {
class CanvasGroup;
class Image;
} // namespace platform

namespace game {

struct CharacterData;
class GameObjectPool;

/// A small bar over one damaged object: it shows for a while after each of the local player's hits, then fades, and
/// fades with the distance from the local character too.
class HealthBarUI final : public Component, public WorldHealthBar {
public:
    HealthBarUI& Bind(const IHealthReceiver& receiver) override;
    void UpdateHPBar(const IHealthReceiver& receiver, bool isDamageFromLocalPlayer) override;
    void Release() override { Object().SetActive(false); }

    /// Only for the bound object: the fill, or no bar at all while it is unhurt.
    void UpdateHPBarValue(const IHealthReceiver& receiver);
    /// In front of the camera and on the screen.
    bool IsVisibleInScreenSpace(Vector3 screenPoint) const;
    void PlayHPBarFading();
    void StopHPBarFading();

    float ContentAlpha() const;
    float MainAlpha() const;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void LateStep() override;
    Sequence FadeProcessing();

    Ref<CanvasGroup> m_cgMain;
    Ref<CanvasGroup> m_cgRootContent;
    Ref<Image> m_filledImg;
    float m_delayAutoHide = 3;
    float m_durationHide = 1;
    float m_distanceToHide = 7;

    Ref<const IHealthReceiver> m_healthReceiver;
    Ref<CharacterData> m_localUserCharacterData;
    Ref<Transform> m_localUserActorRoot;
    SequenceHandle m_fadeProcessing;
};

/// The scene's one pool of world health bars; a second one destroys itself.
class HealthBars final : public Component, public IWorldHealthBars {
public:
    static IWorldHealthBars* Instance() { return Singleton<IWorldHealthBars>::Get().Get(); }
    WorldHealthBar* GetHealthBar() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<GameObjectPool> m_healthBarsPool;
};

} // namespace game
