/*
 * Drives a character's body visuals by writing shader values to private clones of its materials,
 * so that one body can dissolve or glow without changing others that share the originals.
 * PrepareMaterial has to run first, because the later effects walk the list of clones and do
 * nothing while it is empty. Death and spawn protection each run as a sequence over frames, and
 * starting one stops the other before the shared values are touched. For the local user it also
 * switches the zone's sounds, the camera's screen effect and the camera's quality settings.
 */
#include "game/character/core/body/character_body_effects.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/scene_loader.h"
#include "game/app/api/session.h"
#include "game/app/graphics/quality_components.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr std::string_view k_enterSound = "blue_area_enter";
constexpr std::string_view k_exitSound = "blue_area_exit";
constexpr std::string_view k_outsideAmbient = "blue_area_outside_ambient";
constexpr float k_outsideAmbientDuration = 1000;
// One above the queue that Dissolve gives to opaque materials, so the two groups stay in separate
// queues while both dissolve.
constexpr int k_transparentDissolveQueue = Material::k_transparentQueue + 1;

// Goes by a case-sensitive search of the material's name, so "hair_transparent" matches and
// "Hair_Transparent" does not. Renaming a material can therefore change its render queue.
bool IsTransparent(const Material& material) {
    return material.Name().find("transparent") != std::string::npos;
}

IAudioManager* AudioManager() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IAudioManager>() ? &Game::CoreHandle().AudioManager()
                                                                            : nullptr;
}

// The tutorial counts even when its mode is not a team mode.
bool ShowsTeamOutline(const IGameMode& mode) {
    return mode.gameModeModificator == EGameModeModificator::Tutorial || mode.IsGameModeIsTeam();
}

} // namespace

void CharacterBodyEffects::Describe(Fields& fields) {
    fields.Required("actorRenderer", m_actorRenderer);
    fields.Optional("additionalActorRenderer", m_additionalActorRenderer);
    fields.Optional("actorOverrideUpperBodyRenderer", m_actorOverrideUpperBodyRenderer);
    fields.Optional("dissolveParticleList", m_dissolveParticleList);
    fields.Optional("characterAudioSourceDisintegration", m_characterAudioSourceDisintegration);
}

// The character must be stored first, since PostProcessing returns null without it. For the local
// user this call also finds or adds the screen effect early, so that it starts switched off.
void CharacterBodyEffects::Bind(ICharacterHandler& character) {
    m_character = &character;
    if (ScreenEffect* screen = PostProcessing())
        screen->SetEnabled(false);
}

ScreenEffect* CharacterBodyEffects::PostProcessing() {
    if (!m_postProcessing && m_character && m_character->IsLocalUser()) {
        GameObject& camera = m_character->CharacterCamera().Camera().Object();
        m_postProcessing = camera.Find<ScreenEffect>();
        if (!m_postProcessing) {
            m_postProcessing = &camera.Add<ScreenEffect>();
            m_postProcessing->SetEnabled(false);
        }
    }
    return m_postProcessing.Get();
}

std::vector<Renderer*> CharacterBodyEffects::BodyRenderers() const {
    std::vector<Renderer*> renderers{m_actorRenderer.Get()};
    for (const Ref<Renderer>& renderer : m_additionalActorRenderer)
        renderers.push_back(renderer.Get());
    // Empty references are dropped here so that callers can use each pointer unchecked. The
    // override upper body renderer is not in this list, so it gets no clone and is handled only
    // when the body is shown or hidden.
    std::erase(renderers, nullptr);
    return renderers;
}

// Cloning comes first because the plain state and the outline are written to the clones, not to
// the originals.
void CharacterBodyEffects::PrepareMaterial() {
    CreateMaterial();
    SetPlainState();
    StopDissolveParticles();
    ApplyTeamOutline();
}

void CharacterBodyEffects::CreateMaterial() {
    for (Renderer* renderer : BodyRenderers())
        renderer->SetMaterial(CloneOrReuseMaterial(renderer->SharedMaterial()));
}

const Material* CharacterBodyEffects::CloneOrReuseMaterial(const Material& original) {
    // A second preparation finds the renderers wearing clones already; those stay as they are.
    const auto isClone = [&](const std::unique_ptr<Material>& clone) { return clone.get() == &original; };
    if (std::ranges::any_of(m_uniqueInstancesMaterials, isClone))
        return &original;
    // Keyed by the original's address, so renderers that share a material also share its clone:
    // three renderers over two originals give two clones. The unique_ptr list owns them, and its
    // growth does not move the materials that the cache and renderers point to.
    const auto [entry, isNew] = m_materialCloneCache.try_emplace(&original);
    if (isNew)
        entry->second = m_uniqueInstancesMaterials.emplace_back(std::make_unique<Material>(original)).get();
    return entry->second;
}

// Undoes what both Dissolve and GlowWhileProtected write, including the render queues. The team
// outline is left alone, so it survives a revive.
void CharacterBodyEffects::SetPlainState() {
    for (const std::unique_ptr<Material>& clone : m_uniqueInstancesMaterials) {
        clone->SetFloat(k_dissolveProgress, 0);
        clone->SetFloat(k_rimAmount, 0);
        clone->SetKeyword(k_dissolveEdgeColorKeyword, false);
        clone->SetKeyword(k_dissolvedKeyword, false);
        clone->SetKeyword(k_useRimLightKeyword, false);
        clone->renderQueue = IsTransparent(*clone) ? Material::k_transparentQueue : Material::k_opaqueQueue;
    }
}

void CharacterBodyEffects::StopDissolveParticles() {
    for (const Ref<ParticleSystem>& particles : m_dissolveParticleList)
        if (particles)
            particles->StopAndClear();
}

void CharacterBodyEffects::ApplyTeamOutline() {
    const IGameMode* mode = RunningMode();
    const CharacterData* record = m_character ? m_character->CharacterData() : nullptr;
    if (!mode || !ShowsTeamOutline(*mode) || !record || m_character->IsLocalUser() ||
        !Gameplay().LocalUserCharacterData())
        return;
    const Color color = CharacterData::IsEnemyForMe(*record) ? k_enemyColorDM : k_teammateColorDM;
    for (const std::unique_ptr<Material>& clone : m_uniqueInstancesMaterials) {
        clone->SetKeyword(k_useSubRimLightKeyword, true);
        clone->SetColor(k_subRimColor, color);
    }
}

void CharacterBodyEffects::SetKeywordOnClones(std::string_view keyword, bool on) {
    for (const std::unique_ptr<Material>& clone : m_uniqueInstancesMaterials)
        clone->SetKeyword(keyword, on);
}

void CharacterBodyEffects::SetFloatOnClones(std::string_view property, float value) {
    for (const std::unique_ptr<Material>& clone : m_uniqueInstancesMaterials)
        clone->SetFloat(property, value);
}

void CharacterBodyEffects::StartDeathEffect(bool isInit) {
    if (!isInit && m_characterAudioSourceDisintegration)
        m_characterAudioSourceDisintegration->Play();
    for (const Ref<ParticleSystem>& particles : m_dissolveParticleList)
        if (particles)
            particles->Play();
    // A stopped glow never reaches its own last line, so its keyword is cleared here by hand.
    m_safeSpawnModeEffectRoutine.Stop();
    SetKeywordOnClones(k_useRimLightKeyword, false);
    m_dissolveEffectRoutine.Stop();
    m_dissolveEffectRoutine = Start(Dissolve());
}

Sequence CharacterBodyEffects::Dissolve() {
    for (const std::unique_ptr<Material>& clone : m_uniqueInstancesMaterials) {
        clone->SetKeyword(k_dissolvedKeyword, true);
        if (IsTransparent(*clone))
            clone->renderQueue = k_transparentDissolveQueue;
        else {
            clone->renderQueue = Material::k_transparentQueue;
            clone->SetKeyword(k_dissolveEdgeColorKeyword, true);
        }
    }
    // The clamp makes the last written value exactly 1. If k_dissolveSeconds were 2, frames of 0.5
    // s would write 0.25, 0.5, 0.75 and 1, each shown for a frame before the body is hidden.
    for (float progress = 0; progress < 1;) {
        progress = std::min(progress + Time::Delta() / k_dissolveSeconds, 1.0f);
        SetFloatOnClones(k_dissolveProgress, progress);
        co_await NextFrame();
    }
    // Reached only when the dissolve runs to its end; stopping it earlier leaves the body visible
    // and the flag untouched. The renderers go off first, so observers of the flag find the body
    // already hidden.
    EnableSkinnedMeshRenderer(false);
    if (m_character)
        m_character->DeadBodyIsHidden.Set(true);
}

void CharacterBodyEffects::StartSafeSpawnModeEffect(bool isInit) {
    // Stopped before the reset, or its next step would write the dissolve progress again.
    // Renderers that a finished dissolve switched off are not switched on here; that takes
    // EnableSkinnedMeshRenderer(true).
    m_dissolveEffectRoutine.Stop();
    SetPlainState();
    StopDissolveParticles();
    const IGameMode* mode = RunningMode();
    if (isInit || !mode || !mode->IsGameModeIsDM())
        return;
    m_safeSpawnModeEffectRoutine.Stop();
    m_safeSpawnModeEffectRoutine = Start(GlowWhileProtected());
}

Sequence CharacterBodyEffects::GlowWhileProtected() {
    SetKeywordOnClones(k_useRimLightKeyword, true);
    SetFloatOnClones(k_rimAmount, 1);
    // The record is fetched anew each frame, so the glow also moves on to its fade if the record
    // goes away.
    while (m_character && m_character->CharacterData() && m_character->CharacterData()->spawnProtectionProgress > 0)
        co_await NextFrame();
    // Fades on unscaled time, unlike the dissolve. If k_glowFadeSeconds were 1, frames of 0.25 s
    // would give rim amounts of 0.75, 0.5, 0.25 and 0, and the keyword goes off after that.
    for (float left = k_glowFadeSeconds; left > 0;) {
        left = std::max(left - Time::UnscaledDelta(), 0.0f);
        SetFloatOnClones(k_rimAmount, left / k_glowFadeSeconds);
        co_await NextFrame();
    }
    SetKeywordOnClones(k_useRimLightKeyword, false);
}

void CharacterBodyEffects::StopEffects() {
    m_dissolveEffectRoutine.Stop();
    m_safeSpawnModeEffectRoutine.Stop();
}

void CharacterBodyEffects::EnableSkinnedMeshRenderer(bool enable) {
    for (Renderer* renderer : BodyRenderers())
        renderer->SetEnabled(enable);
    if (m_actorOverrideUpperBodyRenderer)
        m_actorOverrideUpperBodyRenderer->SetEnabled(enable);
}

// The renderers let go of the clones before the list destroys them; otherwise they would keep
// pointers to freed materials. The cache holds raw pointers to the same clones, so both containers
// must be cleared together.
void CharacterBodyEffects::RemoveInstancedMaterials() {
    StopEffects();
    for (Renderer* renderer : BodyRenderers())
        renderer->SetMaterial(nullptr);
    m_materialCloneCache.clear();
    m_uniqueInstancesMaterials.clear();
}

// Ends the loop that OnChangeInsideBlueArea may have started, which would otherwise play on after
// the character is disabled.
void CharacterBodyEffects::OnDisable() {
    if (m_character && m_character->IsLocalUser())
        if (IAudioManager* audio = AudioManager())
            audio->StopSoundLooped(k_outsideAmbient);
}

void CharacterBodyEffects::OnChangeInsideBlueArea(bool inside) {
    IAudioManager* audio = AudioManager();
    if (!m_character || !m_character->IsLocalUser() || !audio)
        return;
    if (inside) {
        audio->PlaySound(k_enterSound);
        audio->StopSoundLooped(k_outsideAmbient);
        SetPostProcessingPresset(nullptr);
        return;
    }
    audio->PlaySound(k_exitSound);
    audio->PlaySoundLooped(k_outsideAmbient, k_outsideAmbientDuration);
    const ILevelSettings* level = Runner().SceneLoader().CurrentLoadedAdditiveScene();
    // Without a loaded level the preset is null, which switches the screen effect off while the
    // ambient loop still plays.
    SetPostProcessingPresset(level ? level->outsideBlueAreaPP : nullptr);
}

void CharacterBodyEffects::SetPostProcessingPresset(const ScreenEffectPreset* preset) {
    ScreenEffect* screen = PostProcessing();
    if (!screen)
        return;
    // Switching off leaves the last preset in place; the next non-null one overwrites it.
    if (!preset) {
        screen->SetEnabled(false);
        return;
    }
    screen->SetEnabled(true);
    screen->preset = preset;
}

void CharacterBodyEffects::CheckGraphics() {
    if (!m_character || !m_character->IsLocalUser())
        return;
    const Settings& settings = Game::CoreHandle().Session().Settings;
    Camera& camera = m_character->CharacterCamera().Camera();
    camera.fxaa = settings.fxaaEnabled;
    // The scaler is used only if the camera already has one. A factor of 0.75 enables it; at 1 it
    // is off.
    if (auto* scaler = camera.Object().Find<CameraResolutionScaler>())
        scaler->SetEnabled(settings.CurrentResolutionScaleFactor() < 1);
}

} // namespace game
