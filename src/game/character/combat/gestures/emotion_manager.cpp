/*
 * Plays a character's emotions on an animator layer of their own, with sound and effects. Requests
 * only set m_wanted; OnUpdate compares it with m_playing and runs Begin or End when they differ.
 * The local actor decides when an emotion starts or stops and announces each change, while copies
 * take m_wanted from the remote call and run the same update.
 */
#include "game/character/combat/gestures/emotion_manager.h"

#include "game/app/api/sfx_manager.h"
#include "game/character/combat/gestures/hud_emotions_menu.h"
#include "game/character/combat/holder.h"
#include "game/character/core/config/rig_points.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/character_config.h"
#include "game/world/api/hit_effects.h"
#include "platform/animation/animator.h"
#include "platform/model/clip_data.h"

namespace game {
namespace {

constexpr int k_emotionLayer = 4;
constexpr AnimatorId k_noEmotion = "none";
constexpr float k_fadeInRate = 10;

bool IsWeaponBusy(const IWeaponManager& weapons) {
    const IWeaponItem* weapon = weapons.CurrentWeapon();
    const IWeaponRaycastItem* firearm = weapons.CurrentWeaponFirearm();
    return weapon && (weapon->IsEquipingProcessing() || weapon->IsFiring() || (firearm && firearm->IsReloading()));
}

bool IsOtherwiseOccupied(ICharacterHandler& character) {
    return character.KitsManager().ExistEquipedKit() || character.Skydiving().IsSkydiving() ||
           character.Stats().IsDead();
}

} // namespace

void EmotionManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    character.BaseAnimationEventsReceiver().AnimEvent.Add(this, [this](AnimationEvents event) {
        // Only the local actor ends the emotion from its clip; a copy waits for the announcement.
        // Clearing m_wanted leaves the actual stop to the next OnUpdate.
        if (event == AnimationEvents::end_emotion && HeedsAnimationEvents(m_character) && m_character->IsLocalActor())
            m_wanted = nullptr;
    });
    character.BaseAnimationEventsReceiver().AnimEmotionEvent.Add(this, &EmotionManager::OnAnimEmotionEvent);
}

void EmotionManager::OnPostStartInit() {
    if (IEmotionsMenu* menu = m_character->IsLocalUser() ? HUDEmotionsMenu() : nullptr)
        menu->OnEmotionSelectedEvent.Add(this, &EmotionManager::ShowEmotion);
}

void EmotionManager::OnDisable() {
    // m_character may still be null here if the component is disabled before Bind.
    if (IEmotionsMenu* menu = m_character && m_character->IsLocalUser() ? HUDEmotionsMenu() : nullptr)
        menu->OnEmotionSelectedEvent.Remove(this, &EmotionManager::ShowEmotion);
}

void EmotionManager::ShowEmotion(const ItemConfig* itemConfig) {
    const EmotionConfig* emotion = itemConfig ? itemConfig->As<EmotionConfig>() : nullptr;
    // An emotion without a byte id is refused here, which is what lets OnUpdate dereference the id
    // without a check when it announces.
    if (emotion && m_character->IsLocalActor() && IdPacker().TryGetIdByteFromItemConfig(emotion))
        m_wanted = emotion;
}

void EmotionManager::OnEmotionRPC(bool enabled, uint8_t emotionId) {
    const ItemConfig* item = enabled ? IdPacker().TryGetItemConfigFromIdByte(emotionId) : nullptr;
    // A stop, an unknown id and an item that is no emotion all give null, which ends whatever
    // plays.
    m_wanted = item ? item->As<EmotionConfig>() : nullptr;
}

void EmotionManager::OnUpdate() {
    // This must come before EmptyHands: a weapon that is firing or reloading cancels the emotion
    // instead of being put away under it.
    if (m_character->IsLocalActor() && IsInterrupted())
        m_wanted = nullptr;
    if (m_wanted)
        EmptyHands(*m_character);

    if (m_wanted == m_playing) {
        // Fades in by a share of the remaining gap. With frames of 0.02 s the share is 0.2, so the
        // weight goes 0, 0.2, 0.36 and nears 1 without a jump.
        if (m_playing)
            SetWeight(Lerp(m_weight, 1, k_fadeInRate * Time::Delta()));
        return;
    }
    // Set before Begin, which reads the clip and the sound from m_playing.
    m_playing = m_wanted;
    m_audioSource->Stop();
    if (m_playing)
        Begin();
    else
        End();
    IsEmotionActive.Set(m_playing != nullptr);
    if (m_character->IsLocalActor())
        m_announce.ToOthers(m_playing != nullptr,
                            m_playing ? *IdPacker().TryGetIdByteFromItemConfig(m_playing) : uint8_t{0});
}

bool EmotionManager::IsInterrupted() {
    const bool isMoving = m_character->InputManager().Input().isRequiredMovement;
    // Only the step from standing to moving counts. False then true interrupts, true then true
    // does not, so an emotion chosen during a run is not cancelled by that same movement. The
    // exchange has to run every frame to keep m_wasMoving current.
    const bool startsMoving = !std::exchange(m_wasMoving, isMoving) && isMoving;
    // With no emotion wanted there is nothing to interrupt: only whether the character moves is noted.
    if (!m_wanted)
        return false;
    return startsMoving || IsWeaponBusy(m_character->WeaponManager()) || IsOtherwiseOccupied(*m_character) ||
           !m_character->Movement().IsGrounded();
}

void EmotionManager::Begin() {
    // A direct change from one emotion to another skips End, so the effects of the previous one
    // are stopped here.
    StopEffects();
    m_character->Animator().SkinAnimator().Play(m_playing->animationClipName, k_emotionLayer);
    ExtensionAudioSource::TryPlaySFXEffect(m_playing->GetAnimationSound(m_character->Config().gender), m_audioSource,
                                           HeardSourcePriorityCategory::Warning,
                                           {m_character->Id(), m_character->Team()});
}

void EmotionManager::End() {
    // The last slot comes back only if nothing else claims the hands: no kit, skydive or death,
    // and no weapon already equipped, as when drawing one caused the interruption.
    if (!IsOtherwiseOccupied(*m_character) && !m_character->WeaponManager().ExistEquipedWeapon())
        m_character->InventorySlots().TrySetLastActiveSlot();
    StopEffects();
    m_character->Animator().SkinAnimator().Play(k_noEmotion, k_emotionLayer);
    // Unlike the start, the end has no fade: the layer loses its influence at once, and the next
    // emotion fades in from 0.
    SetWeight(0);
}

/// The clip names a rig point and an effect; a float of 1 keeps the effect small on that point.
void EmotionManager::OnAnimEmotionEvent(const ClipEvent& event) {
    const RigPoints* rig = m_character->RigPoints();
    Transform* pivot = rig ? rig->TryGetPivot(event.text) : nullptr;
    VFXManager* effects = VFXManager::Instance();
    // The index comes from clip data, so it is checked against the table before use; a missing rig
    // point or effects manager also drops the event.
    if (!pivot || !effects || event.intValue < 0 || event.intValue >= std::ssize(EmotionsVfxIDs::IDs))
        return;
    // Exactly 1 parents the effect to the rig point, so that it moves along; any other value
    // leaves it where the point was at the time of the event.
    const bool attached = event.floatValue == 1;
    const int32_t tagHash = StringStableHash::ComputeStableHash(EmotionsVfxIDs::IDs[event.intValue]);
    ParticleSystem* effect = effects->PlayEffectByTagHashCode(tagHash, {.position = pivot->Position(),
                                                                        .rotation = pivot->Rotation(),
                                                                        .scale = Vector3::One() * (attached ? 0.5f : 1),
                                                                        .parent = attached ? pivot : nullptr,
                                                                        .returnAfterPlay = true});
    const auto isThis = [effect](const Ref<ParticleSystem>& listed) { return listed.Get() == effect; };
    // An effect that the manager hands out again is already listed, and is not added twice.
    if (effect && std::ranges::none_of(m_activeEmotionsEffects, isThis))
        m_activeEmotionsEffects.emplace_back(effect);
}

void EmotionManager::StopEffects() {
    for (const Ref<ParticleSystem>& effect : m_activeEmotionsEffects)
        if (effect)
            effect->StopAndClear();
}

void EmotionManager::SetWeight(float weight) {
    m_weight = weight;
    m_character->Animator().SkinAnimator().SetLayerWeight(k_emotionLayer, weight);
}

} // namespace game
