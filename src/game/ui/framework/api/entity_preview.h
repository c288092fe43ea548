#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_enums.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_id.h"
#include "platform/base/random.h"
#include "platform/render/material.h"

namespace platform {
class Animator;
class AudioClip;
class ParticleSystem;
class Renderer;
} // namespace platform

namespace game {

class CharacterEmotionPreview;
class RigPoints;
struct CharacterConfig;
struct EmotionConfig;

/// The driver of a model shown in a menu: the screens that place it play its states, switch its looks and its layer,
/// and never need to know what it is made of. Calls that answer the preview chain.
class EntityPreview final : public Component {
public:
    static constexpr std::string_view k_idleAnimationName = "idle";
    static constexpr std::string_view k_presentationAnimationName = "presentation";

    /// A renderer draws one material: the normal look, the look inside scrolling lists, and a copy of the normal one
    /// that this preview fades on its own.
    struct MeshPreviewSettings {
        Ref<Renderer> meshRenderer;
        const Material* uiMaterial = nullptr;
        const Material* defaultMaterial = nullptr;
        std::unique_ptr<Material> runtimeMaterial;

        void Describe(Fields& fields);
    };

    struct ParticlePreviewSettings {
        Ref<ParticleSystem> particleRenderer;
        float uiParticleScale = 1;
        float defaultParticleScale = 1;

        void Describe(Fields& fields);
    };

    ~EntityPreview() override;

    /// Nothing at all while its own animator is missing, inactive or disabled. Every animator starts from the same
    /// point, a random one with `randomNormalizeTime`.
    EntityPreview& PlayAnim(std::string_view animName, bool enableAttachmentsAnimators, bool enableAdditiveObjects,
                            bool randomNormalizeTime);
    EntityPreview& PlayPresentationAnim(bool randomNormalizeTime) {
        return PlayAnim(k_presentationAnimationName, true, true, randomNormalizeTime);
    }
    EntityPreview& PlayIdleAnim(bool randomNormalizeTime) {
        return PlayAnim(k_idleAnimationName, false, false, randomNormalizeTime);
    }
    /// Only a character model has an emotion player; others ignore these.
    void PlayEmotion(const EmotionConfig& emotion, CharacterGender gender);
    void StopEmotion();

    EntityPreview& SetDefaultMaterial();
    EntityPreview& SetMaskedUIMaterial();
    /// Gives each renderer its own copy of its normal material, once per instance, for
    /// `TweenAlphaForRuntimeMatsProcess`.
    EntityPreview& SetRuntimeRewardMaterial();
    /// Fades "_Alpha" of the copies on game time; it ends on `end`, or at once without a write for no duration.
    Sequence TweenAlphaForRuntimeMatsProcess(float start, float end, float duration);

    /// Screen-space UI lays the fake shadow flat; world-space UI tilts it towards the camera.
    EntityPreview& SetUILayer();
    EntityPreview& SetWorldSpaceUILayer();
    void SetActiveFakeShadow(bool active);
    void EnableAdditiveObjects(bool enable);
    void SetBoolAnimatorProperty(AnimatorId property, bool value);

    RigPoints* RigPointsOrNull() const { return m_rigPoints.Get(); }
    std::span<const MeshPreviewSettings> Meshes() const { return m_meshesPreview; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ApplyLook(bool masked);
    void MoveToLayer(int layer, Vector3 shadowAngles);

    Ref<CharacterEmotionPreview> m_characterEmotionPreview;
    std::vector<MeshPreviewSettings> m_meshesPreview;
    std::vector<ParticlePreviewSettings> m_particlesPreview;
    std::vector<Ref<GameObject>> m_additiveObjects;
    Ref<Animator> m_selfAnimator;
    std::vector<Ref<Animator>> m_additiveAnimators;
    std::vector<Ref<Animator>> m_attachmentsAnimators;
    Ref<RigPoints> m_rigPoints;
    Ref<Transform> m_fakeShadow;
    int m_uiLayer = 5;
    int m_worldSpaceUILayer = 19;
    /// Its own, so that what menus show never changes the draws of a match.
    Random m_random{0};
};

/// Plays an emotion on a character model: its dance, its looped sound and the effects its clip calls for, and plays it
/// again two seconds after each end, until it is stopped.
class CharacterEmotionPreview final : public Component, public ClipEventListener {
public:
    static constexpr std::string_view k_endEmotionEventName = "end_emotion";
    static constexpr float k_delayReplayEmotion = 2.0f;
    /// The longest that an emotion's sound loops unattended.
    static constexpr float k_maxSoundSeconds = 600;
    /// Effects at a pivot are drawn small inside the reward window, which shows the model close up.
    static constexpr float k_effectScaleInRewardWindow = 0.031f;
    static constexpr float k_effectScale = 0.5f;

    /// Nothing when that emotion is playing already.
    void PlayEmotion(const EmotionConfig& emotion, CharacterGender gender);
    void StopEmotion();
    /// Starts the current emotion and its sound again at once.
    void ReplayPreviousEmotionWithSound();

    const EmotionConfig* PlayingEmotion() const { return m_previousEmotion; }
    bool IsWaitingToReplay() const { return m_repeatEmotionRoutine.IsRunning(); }

    void OnClipEvent(const ClipEvent& event) override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { StopEmotion(); }

    void OnEndEmotion();
    void PlayEffectAt(std::string_view pivotName, int effectId);
    Sequence ReplayAfterDelay(const EmotionConfig* emotion, CharacterGender gender);

    Ref<EntityPreview> m_entityPreview;
    SequenceHandle m_repeatEmotionRoutine;
    const EmotionConfig* m_previousEmotion = nullptr;
    const AudioClip* m_previousEmotionSound = nullptr;
    CharacterGender m_previousEmotionGender = CharacterGender::None;
    std::vector<Ref<ParticleSystem>> m_activeEmotionsEffects;
};

/// The catalog's character of that id; null for an empty or unknown one.
const CharacterConfig* TryGetCharacterConfig(std::string_view characterId);
/// A character's menu model, which screens request a frame before they place it; null, with an error that names
/// `requester`, when it does not load.
const Template* LoadPreviewModel(const CharacterConfig& character, std::string_view requester);
/// Places a menu model under `parent` at that local pose, and answers its driver (null for a model without one).
EntityPreview* PlacePreviewModel(const Template& model, Transform& parent, Vector3 position = {},
                                 Vector3 eulerAngles = {});

} // namespace game
