/*
 * Gives a body its own material instances and changes its look through them: the keyword and float
 * setters work on the clones this component holds. The dissolve and the glow run over time as
 * sequences, and the handle of each tells whether it is still running. Renderers, particles and
 * the audio source are held as references, while the clones are owned here and go when the
 * component is destroyed.
 */
#pragma once

#include "game/character/core/api/character_body_effects.h"

#include "platform/render/material.h"

namespace platform {
class AudioSource;
class ParticleSystem;
class Renderer;
class ScreenEffect;
} // namespace platform

namespace game {

/// The look of a character's body: its own copies of the body's materials, the dissolve at death, the glow of spawn
/// protection and the team outline; on the local user also the screen outside the zone and the camera's graphics.
class CharacterBodyEffects final : public Component, public ICharacterBodyEffects {
public:
    static constexpr std::string_view k_useRimLightKeyword = "USE_RIM_LIGHT";
    static constexpr std::string_view k_useSubRimLightKeyword = "USE_SUB_RIM_LIGHT";
    static constexpr std::string_view k_dissolvedKeyword = "DISSOLVED";
    static constexpr std::string_view k_dissolveEdgeColorKeyword = "DISSOLVE_EDGE_COLOR";
    static constexpr std::string_view k_dissolveProgress = "_DissProgress";
    static constexpr std::string_view k_rimAmount = "_RimAmount";
    static constexpr std::string_view k_subRimColor = "_SubRimColor";
    static constexpr Color k_enemyColorDM{1, 0, 0, 1};
    static constexpr Color k_teammateColorDM{0, 1, 0, 1};
    static constexpr float k_dissolveSeconds = 3;
    static constexpr float k_glowFadeSeconds = 0.3f;

    void Bind(ICharacterHandler& character) override;
    void PrepareMaterial() override;
    void StartDeathEffect(bool isInit) override;
    void StartSafeSpawnModeEffect(bool isInit) override;
    void EnableSkinnedMeshRenderer(bool enable) override;
    void RemoveInstancedMaterials() override;
    void CheckGraphics() override;
    void OnChangeInsideBlueArea(bool inside) override;
    void SetPostProcessingPresset(const ScreenEffectPreset* preset) override;
    void StopEffects() override;

    // A view into the owned list, good only until that list grows or is emptied, so take it afresh
    // instead of keeping it.
    std::span<const std::unique_ptr<Material>> Clones() const { return m_uniqueInstancesMaterials; }
    bool IsDissolving() const { return m_dissolveEffectRoutine.IsRunning(); }
    bool IsGlowing() const { return m_safeSpawnModeEffectRoutine.IsRunning(); }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    // Callers can make the same call earlier through the interface, so it has to cope with clones
    // that are already gone.
    void OnDestroy() override { RemoveInstancedMaterials(); }

    std::vector<Renderer*> BodyRenderers() const;
    void CreateMaterial();
    const Material* CloneOrReuseMaterial(const Material& original);
    void SetPlainState();
    void StopDissolveParticles();
    void ApplyTeamOutline();
    void SetKeywordOnClones(std::string_view keyword, bool on);
    void SetFloatOnClones(std::string_view property, float value);
    Sequence Dissolve();
    Sequence GlowWhileProtected();
    ScreenEffect* PostProcessing();

    Ref<Renderer> m_actorRenderer;
    std::vector<Ref<Renderer>> m_additionalActorRenderer;
    Ref<Renderer> m_actorOverrideUpperBodyRenderer;
    std::vector<Ref<ParticleSystem>> m_dissolveParticleList;
    Ref<AudioSource> m_characterAudioSourceDisintegration;

    Ref<ICharacterHandler> m_character;
    Ref<ScreenEffect> m_postProcessing;
    // The map owns nothing. A value that points to a clone dangles once m_uniqueInstancesMaterials
    // lets that clone go, so the two have to be emptied together.
    std::unordered_map<const Material*, const Material*> m_materialCloneCache;
    // Each clone has its own allocation, so pointers to it stay good while the vector grows.
    std::vector<std::unique_ptr<Material>> m_uniqueInstancesMaterials;
    SequenceHandle m_dissolveEffectRoutine;
    SequenceHandle m_safeSpawnModeEffectRoutine;
};

} // namespace game
