/*
 * Controls how a previewed model looks and moves: its animation, materials, particle scale, layer
 * and fake shadow. Setters return the preview itself so that calls can be chained. Emotions are
 * passed to CharacterEmotionPreview, which calls back into PlayAnim for the clip. Fading needs
 * SetRuntimeRewardMaterial first, because the alpha tween writes only to the material copies made
 * there.
 */
#include "game/ui/framework/api/entity_preview.h"

#include "game/character/core/config/rig_points.h"
#include "game/core/network/string_stable_hash.h"
#include "platform/animation/animator.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr std::string_view k_alphaProperty = "_Alpha";
/// Flat under a model that is seen from the front; tilted a little towards a camera that looks down on it.
constexpr Vector3 k_uiShadowAngles{-90, 0, 0};
constexpr Vector3 k_worldSpaceUIShadowAngles{-80, 0, 0};

// The model's animators may have different states, so each is asked before it is told to play one.
bool CanPlay(const Animator& animator, AnimatorId state, int layer) {
    return animator.Controller() && animator.HasState(layer, state);
}

} // namespace

void EntityPreview::MeshPreviewSettings::Describe(Fields& fields) {
    fields.Required("meshRenderer", meshRenderer);
    fields.Optional("uiMaterial", uiMaterial);
    fields.Optional("defaultMaterial", defaultMaterial);
}

void EntityPreview::ParticlePreviewSettings::Describe(Fields& fields) {
    fields.Required("particleRenderer", particleRenderer);
    fields.Optional("uiParticleScale", uiParticleScale);
    fields.Optional("defaultParticleScale", defaultParticleScale);
}

// Everything here is optional, which is why the methods test each reference before using it.
void EntityPreview::Describe(Fields& fields) {
    fields.Optional("characterEmotionPreview", m_characterEmotionPreview);
    fields.Optional("meshesPreview", m_meshesPreview);
    fields.Optional("particlesPreview", m_particlesPreview);
    fields.Optional("additiveObjects", m_additiveObjects);
    fields.Optional("selfAnimator", m_selfAnimator);
    fields.Optional("additiveAnimators", m_additiveAnimators);
    fields.Optional("attachmentsAnimators", m_attachmentsAnimators);
    fields.Optional("rigPoints", m_rigPoints);
    fields.Optional("fakeShadow", m_fakeShadow);
    fields.Optional("uiLayer", m_uiLayer);
    fields.Optional("worldSpaceUILayer", m_worldSpaceUILayer);
}

void EntityPreview::OnCreate() {
    // Models in different places start their loops at different points, the same in every run.
    m_random = Random(static_cast<uint32_t>(StringStableHash::ComputeStableHash(Object().Path())));
}

EntityPreview::~EntityPreview() {
    // The copies go with the preview; a renderer that outlives it falls back to its authored material.
    for (MeshPreviewSettings& mesh : m_meshesPreview)
        if (mesh.runtimeMaterial && mesh.meshRenderer)
            mesh.meshRenderer->SetMaterial(nullptr);
}

EntityPreview& EntityPreview::PlayAnim(std::string_view animName, bool enableAttachmentsAnimators,
                                       bool enableAdditiveObjects, bool randomNormalizeTime) {
    // Without an active animator of its own the preview changes nothing, not even the additive
    // objects or attachments.
    if (!m_selfAnimator || !m_selfAnimator->IsActiveAndEnabled())
        return *this;
    // Comes before the additive animators are looked at, since those on inactive objects are
    // passed over.
    EnableAdditiveObjects(enableAdditiveObjects);
    // One start point is drawn for the whole model, so its body, additive parts and attachments
    // stay in step.
    const float start = randomNormalizeTime ? m_random.Value() : 0;
    const AnimatorId state(animName);
    if (CanPlay(*m_selfAnimator, state, 0))
        m_selfAnimator->Play(state, 0, start);
    for (const Ref<Animator>& animator : m_additiveAnimators)
        if (animator && animator->Object().IsActiveSelf() && CanPlay(*animator, state, 0))
            animator->Play(state, 0, start);
    for (const Ref<Animator>& animator : m_attachmentsAnimators) {
        if (!animator)
            continue;
        // Attachments are switched on or off even when they lack the state; only the playing
        // depends on it.
        animator->Object().SetActive(enableAttachmentsAnimators);
        if (enableAttachmentsAnimators && CanPlay(*animator, state, 0))
            animator->Play(state, 0, start);
    }
    return *this;
}

void EntityPreview::PlayEmotion(const EmotionConfig& emotion, CharacterGender gender) {
    if (m_characterEmotionPreview)
        m_characterEmotionPreview->PlayEmotion(emotion, gender);
}

void EntityPreview::StopEmotion() {
    if (m_characterEmotionPreview)
        m_characterEmotionPreview->StopEmotion();
}

EntityPreview& EntityPreview::SetDefaultMaterial() {
    ApplyLook(/*masked=*/false);
    return *this;
}

EntityPreview& EntityPreview::SetMaskedUIMaterial() {
    ApplyLook(/*masked=*/true);
    return *this;
}

// Swaps each mesh's material and rescales each particle object. A particle scale of 0.5 becomes
// (0.5, 0.5, 0.5), replacing the object's former local scale.
void EntityPreview::ApplyLook(bool masked) {
    for (MeshPreviewSettings& mesh : m_meshesPreview)
        if (mesh.meshRenderer)
            mesh.meshRenderer->SetMaterial(masked ? mesh.uiMaterial : mesh.defaultMaterial);
    for (ParticlePreviewSettings& particles : m_particlesPreview)
        if (particles.particleRenderer)
            particles.particleRenderer->Object().SetLocalScale(
                Vector3::One() * (masked ? particles.uiParticleScale : particles.defaultParticleScale));
}

// Gives each mesh a material of its own, so that fading this model leaves others that share the
// original untouched. A mesh that already has a copy is skipped, so calling again does not discard
// it.
EntityPreview& EntityPreview::SetRuntimeRewardMaterial() {
    for (MeshPreviewSettings& mesh : m_meshesPreview) {
        if (!mesh.meshRenderer || mesh.runtimeMaterial)
            continue;
        // Without an authored normal look the copy is of what the renderer draws now.
        const Material& original = mesh.defaultMaterial ? *mesh.defaultMaterial : mesh.meshRenderer->SharedMaterial();
        // The preview owns the copy and the renderer gets a plain pointer, which the destructor
        // takes back.
        mesh.runtimeMaterial = std::make_unique<Material>(original);
        mesh.meshRenderer->SetMaterial(mesh.runtimeMaterial.get());
    }
    return *this;
}

// Moves the alpha in a straight line, one step a frame. From 0 to 1 over 0.5 seconds with frames
// of 0.2, it sets 0.4, 0.8 and 1. A duration of zero or less sets nothing.
Sequence EntityPreview::TweenAlphaForRuntimeMatsProcess(float start, float end, float duration) {
    for (float time = 0; time < duration;) {
        // Capped at the duration, so the last step lands on the end value however long the frame
        // was.
        time = std::min(time + Time::Delta(), duration);
        const float alpha = start + (end - start) * std::clamp(time / duration, 0.0f, 1.0f);
        for (MeshPreviewSettings& mesh : m_meshesPreview)
            if (mesh.runtimeMaterial)
                mesh.runtimeMaterial->SetFloat(k_alphaProperty, alpha);
        co_await NextFrame();
    }
}

EntityPreview& EntityPreview::SetUILayer() {
    MoveToLayer(m_uiLayer, k_uiShadowAngles);
    return *this;
}

EntityPreview& EntityPreview::SetWorldSpaceUILayer() {
    MoveToLayer(m_worldSpaceUILayer, k_worldSpaceUIShadowAngles);
    return *this;
}

// Moves the shadow, meshes and particles together, so that no listed part is left on the former
// layer. The shadow's angle changes too, as it depends on how the camera sees the model.
void EntityPreview::MoveToLayer(int layer, Vector3 shadowAngles) {
    if (m_fakeShadow) {
        m_fakeShadow->SetLocalEulerAngles(shadowAngles);
        m_fakeShadow->Object().SetLayer(layer);
    }
    for (const MeshPreviewSettings& mesh : m_meshesPreview)
        if (mesh.meshRenderer)
            mesh.meshRenderer->Object().SetLayer(layer);
    for (const ParticlePreviewSettings& particles : m_particlesPreview)
        if (particles.particleRenderer)
            particles.particleRenderer->Object().SetLayer(layer);
}

void EntityPreview::SetActiveFakeShadow(bool active) {
    if (m_fakeShadow)
        m_fakeShadow->Object().SetActive(active);
}

void EntityPreview::EnableAdditiveObjects(bool enable) {
    for (const Ref<GameObject>& object : m_additiveObjects)
        if (object)
            object->SetActive(enable);
}

// Reaches the model's own animator only; additive and attachment animators keep their values.
void EntityPreview::SetBoolAnimatorProperty(AnimatorId property, bool value) {
    if (m_selfAnimator)
        m_selfAnimator->SetBool(property, value);
}

} // namespace game
