#pragma once

#include "game/core/prelude.h"
#include "game/ui/hud/camera_watch.h"

namespace platform {
class OutlineEffect;
} // namespace platform

namespace game {

class ButtonVirtual;
struct CharacterData;
struct KitUsingData;
struct WeaponConfig;
enum class CharacterDamageTagDetector : uint8_t;

/// Feedback about the character on screen: a glow around the HUD when it is hurt, when it kills and while it uses a
/// kit, and speed lines while it dives fast or sprints.
class HUDEffectsDisplay final : public Component {
public:
    void SetColor(Color color);
    /// Replaces the running glow: it rises from `from` to `to`, holds, and falls back to `from`.
    void StartTransition(float from, float to, float timeIn, float timeWaiting, float timeOut);
    float OutlineWidth() const;
    Color OutlineColor() const;
    bool IsSkydiveSpeedLinesPlaying() const;
    bool IsSprintSpeedLinesPlaying() const;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameLaunched();
    void OnChangeSpectatedCharacter(CharacterData* character);
    void SubscribeToCharacter();
    void UnsubscribeFromCharacter();
    void OnKilledActorByActor(CharacterData& killed, CharacterData& killer, CharacterDamageTagDetector tag,
                              const WeaponConfig* weapon);
    void OnKitGlow(const KitUsingData& kit);
    void OnKitEnd();
    void SpeedLinesActivator(bool speedMode);
    void SpeedLinesSprintActivator(bool sprinting);
    Sequence Transition(float from, float to, float timeIn, float timeWaiting, float timeOut);

    Ref<OutlineEffect> m_outlineEffect;
    Ref<GameObject> m_particleAnimeSpeedlines;
    Ref<GameObject> m_particleAnimeSpeedlinesSprint;
    Color m_colorEnemyKill{1, 0.8f, 0.2f, 1};
    Color m_colorPlayerHit{1, 0.15f, 0.2f, 1};
    Color m_colorPlayerHealArmor{0.3f, 0.6f, 1, 1};
    Color m_colorPlayerHealHP{0.3f, 1, 0.5f, 1};

    SequenceHandle m_transitionCoroutine;
    Ref<CharacterData> m_spectatedCharacterData;
    CameraWatch m_cameraWatch;
};

/// A HUD button that tells which piece of building it stands for when pressed.
class BuildPieceButton final : public Component {
public:
    Event<int> pieceClicked;

    int PieceIndex() const { return m_pieceIndex; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    int m_pieceIndex = 0;
    Ref<ButtonVirtual> m_btn;
};

} // namespace game
