#include "game/character/combat/gestures/emotion_manager.h"

#include "game/app/api/sfx_manager.h"
#include "game/character/combat/holder.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_config.h"
#include "platform/animation/animator.h"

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
        if (event == AnimationEvents::end_emotion && HeedsAnimationEvents(m_character) && m_character->IsLocalActor())
            m_wanted = nullptr;
    });
}

void EmotionManager::ShowEmotion(const ItemConfig* itemConfig) {
    const EmotionConfig* emotion = itemConfig ? itemConfig->As<EmotionConfig>() : nullptr;
    if (emotion && m_character->IsLocalActor() && IdPacker().TryGetIdByteFromItemConfig(emotion))
        m_wanted = emotion;
}

void EmotionManager::OnEmotionRPC(bool enabled, uint8_t emotionId) {
    const ItemConfig* item = enabled ? IdPacker().TryGetItemConfigFromIdByte(emotionId) : nullptr;
    m_wanted = item ? item->As<EmotionConfig>() : nullptr;
}

void EmotionManager::OnUpdate() {
    if (m_character->IsLocalActor() && IsInterrupted())
        m_wanted = nullptr;
    if (m_wanted)
        EmptyHands(*m_character);

    if (m_wanted == m_playing) {
        if (m_playing)
            SetWeight(Lerp(m_weight, 1, k_fadeInRate * Time::Delta()));
        return;
    }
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
    const bool startsMoving = !std::exchange(m_wasMoving, isMoving) && isMoving;
    return startsMoving || IsWeaponBusy(m_character->WeaponManager()) || IsOtherwiseOccupied(*m_character) ||
           !m_character->Movement().IsGrounded();
}

void EmotionManager::Begin() {
    m_character->Animator().SkinAnimator().Play(m_playing->animationClipName, k_emotionLayer);
    ExtensionAudioSource::TryPlaySFXEffect(m_playing->GetAnimationSound(m_character->Config().gender), m_audioSource,
                                           HeardSourcePriorityCategory::Warning,
                                           {m_character->Id(), m_character->Team()});
}

void EmotionManager::End() {
    if (!IsOtherwiseOccupied(*m_character) && !m_character->WeaponManager().ExistEquipedWeapon())
        m_character->InventorySlots().TrySetLastActiveSlot();
    m_character->Animator().SkinAnimator().Play(k_noEmotion, k_emotionLayer);
    SetWeight(0);
}

void EmotionManager::SetWeight(float weight) {
    m_weight = weight;
    m_character->Animator().SkinAnimator().SetLayerWeight(k_emotionLayer, weight);
}

} // namespace game
