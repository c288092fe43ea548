/*
 * Plays a dance on a previewed model with its looped sound and effects, and repeats it until it is
 * stopped. PlayEmotion remembers the emotion, gender and sound and starts the clip through
 * EntityPreview. The clip's events come back through OnClipEvent, either as an effect at a rig
 * pivot or as the end of the dance, which returns the model to idle and schedules the same emotion
 * after a pause. StopEmotion clears the remembered state, so code that needs it afterwards copies
 * it first.
 */
#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/core/config/rig_points.h"
#include "game/character/motion/api/animation_events.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/item_configs.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "game/world/api/hit_effects.h"
#include "platform/audio/audio_clip.h"
#include "platform/model/clip_data.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

/// The dances' clips call for effects by these events, and announce their end among the body's numbered events.
constexpr std::string_view k_emotionEventName = "OnAnimEmotionEvent";
constexpr std::string_view k_bodyEventName = "OnAnimEvent";

// The end comes in two forms: a numbered body event, or an emotion event with the end name as its
// text. OnClipEvent tests for it first, or that text would be taken for a pivot name.
bool IsEndOfEmotion(const ClipEvent& event) {
    return (event.name == k_bodyEventName && event.intValue == static_cast<int>(AnimationEvents::end_emotion)) ||
           (event.name == k_emotionEventName && event.text == CharacterEmotionPreview::k_endEmotionEventName);
}

// Null without a core or an audio manager; the preview then dances in silence.
IAudioManager* AudioOrNull() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IAudioManager>() ? &Game::CoreHandle().AudioManager()
                                                                            : nullptr;
}

bool IsRewardWindowShown() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IUIManager>())
        return false;
    const IRewardWindow* window = UI().Get<IRewardWindow>();
    // The cast passes a null window on as null, so a UI without this window counts as not showing
    // it.
    const auto* component = dynamic_cast<const Component*>(window);
    return component && component->Object().IsActiveSelf();
}

} // namespace

void CharacterEmotionPreview::Describe(Fields& fields) {
    fields.Required("entityPreview", m_entityPreview);
}

void CharacterEmotionPreview::PlayEmotion(const EmotionConfig& emotion, CharacterGender gender) {
    // A repeated request leaves the running dance alone. In the pause between repeats nothing is
    // remembered, so the same request passes and starts at once.
    if (m_previousEmotion == &emotion)
        return;
    StopEmotion();
    m_entityPreview->PlayAnim(emotion.animationClipName, false, false, false);
    m_previousEmotion = &emotion;
    m_previousEmotionGender = gender;
    const AudioClip* sound = emotion.GetAnimationSound(gender);
    if (!sound)
        return;
    m_previousEmotionSound = sound;
    if (IAudioManager* audio = AudioOrNull())
        audio->PlaySoundLooped(sound->Name(), k_maxSoundSeconds);
}

void CharacterEmotionPreview::StopEmotion() {
    // Taken and cleared in one step, so a second stop does not reach the audio manager again.
    if (const AudioClip* sound = std::exchange(m_previousEmotionSound, nullptr))
        if (IAudioManager* audio = AudioOrNull())
            audio->StopSoundLooped(sound->Name());
    m_repeatEmotionRoutine.Stop();
    m_previousEmotion = nullptr;
    m_previousEmotionGender = CharacterGender::None;
    for (auto effect = m_activeEmotionsEffects.rbegin(); effect != m_activeEmotionsEffects.rend();) {
        if (!*effect) {
            // For [a, empty, b], next(effect).base() points at the empty entry. Erasing it returns
            // b, and the reverse iterator made from b refers to a, so no entry is skipped.
            effect = decltype(effect)(m_activeEmotionsEffects.erase(std::next(effect).base()));
            continue;
        }
        (*effect)->StopAndClear();
        // A stopped effect stays listed; entries are dropped here once their reference is empty.
        ++effect;
    }
}

void CharacterEmotionPreview::ReplayPreviousEmotionWithSound() {
    // Copied before StopEmotion wipes both. Between repeats there is no emotion, so the call does
    // nothing and the scheduled repeat stands.
    const EmotionConfig* emotion = m_previousEmotion;
    const CharacterGender gender = m_previousEmotionGender;
    if (!emotion)
        return;
    StopEmotion();
    PlayEmotion(*emotion, gender);
}

void CharacterEmotionPreview::OnClipEvent(const ClipEvent& event) {
    if (IsEndOfEmotion(event))
        OnEndEmotion();
    else if (event.name == k_emotionEventName)
        PlayEffectAt(event.text, event.intValue);
}

void CharacterEmotionPreview::OnEndEmotion() {
    const EmotionConfig* emotion = m_previousEmotion;
    const CharacterGender gender = m_previousEmotionGender;
    StopEmotion();
    m_entityPreview->PlayAnim(EntityPreview::k_idleAnimationName, false, false, false);
    // Must follow StopEmotion, which stops whatever repeat is held in this handle.
    if (emotion)
        m_repeatEmotionRoutine = Start(ReplayAfterDelay(emotion, gender));
}

Sequence CharacterEmotionPreview::ReplayAfterDelay(const EmotionConfig* emotion, CharacterGender gender) {
    co_await NextFrame();
    co_await RealSeconds(k_delayReplayEmotion);
    PlayEmotion(*emotion, gender);
}

void CharacterEmotionPreview::PlayEffectAt(std::string_view pivotName, int effectId) {
    const RigPoints* rig = m_entityPreview ? m_entityPreview->RigPointsOrNull() : nullptr;
    Transform* pivot = rig ? rig->TryGetPivot(pivotName) : nullptr;
    VFXManager* effects = VFXManager::Instance();
    // The id indexes the table directly, so it must lie between 0 and the table's size less one.
    if (!pivot || !effects || effectId < 0 || effectId >= std::ssize(EmotionsVfxIDs::IDs))
        return;
    const float scale = IsRewardWindowShown() ? k_effectScaleInRewardWindow : k_effectScale;
    ParticleSystem* effect = effects->PlayEffectByTagHashCode(
        StringStableHash::ComputeStableHash(EmotionsVfxIDs::IDs[effectId]), {.position = pivot->Position(),
                                                                             .rotation = pivot->Rotation(),
                                                                             .scale = Vector3::One() * scale,
                                                                             .parent = pivot,
                                                                             .variantId = 0,
                                                                             .returnAfterPlay = true});
    const auto isThis = [effect](const Ref<ParticleSystem>& listed) { return listed.Get() == effect; };
    // The manager may hand out the same particle system again; it is listed once.
    if (effect && std::ranges::none_of(m_activeEmotionsEffects, isThis))
        m_activeEmotionsEffects.emplace_back(effect);
}

} // namespace game
