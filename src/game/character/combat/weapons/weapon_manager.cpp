/*
 * Keeps the weapon in the character's hand in step with the active inventory slot, and turns the
 * local player's or bot's input into shots, swings and reloads. Slot events lead through
 * FollowActiveSlot to TryEquipWeapon or TryUnEquipCurrentWeapon, and a change of weapon ends in
 * SetCurrent, which resets the per-weapon state and tells listeners. OnUpdate acts for the local
 * actor alone; what succeeds there is sent to other peers, whose RPC handlers repeat it on their
 * own copy. Bind must come before Prepare, because Prepare uses the character that Bind stores.
 */
#include "game/character/combat/weapons/weapon_manager.h"

#include "game/character/combat/holder.h"
#include "game/character/motion/api/override_animator_controller.h"
#include "game/core/network/encoders.h"
#include "game/match/shortcuts.h"
#include "platform/audio/audio_source.h"

namespace game {
namespace {

// The seed group travels as a uint8_t, and 255 is the highest value that type can hold.
constexpr int k_seedGroups = 255;
/// The part of a shell-by-shell reload that repeats.
constexpr std::size_t k_insertPart = 1;

} // namespace

void WeaponManager::Describe(Fields& fields) {
    fields.Required("weaponsCache", m_cache);
    fields.Required("fireWeaponsAudioSource", m_fireAudioSource);
}

void WeaponManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    ICharacterInventorySlots& slots = character.InventorySlots();
    slots.IndexOfCurrentActiveSlot.OnChangedEvent.Add(this, &WeaponManager::FollowActiveSlot);
    slots.OnReplaceItemInSlotEvent.Add(this, &WeaponManager::OnReplaceItemInSlot);
    ListenToAnimationEvents(character, this, &WeaponManager::OnAnimEvent);
    AttachToHand(m_cache->Object(), character);
}

void WeaponManager::Prepare() {
    m_cache->Prepare(*m_character);
    // The slot is followed by hand once, since the change event says nothing of a slot that was
    // active before Bind subscribed.
    FollowActiveSlot();
}

EWeaponCategory WeaponManager::CurrentWeaponCategory() const {
    return m_weapon ? m_weapon->Config().weaponCategory : EWeaponCategory::NoWeapon;
}

void WeaponManager::FollowActiveSlot() {
    const ICharacterInventorySlots& slots = m_character->InventorySlots();
    const ItemDataInStorage* item = slots.TryGetItemDataOfCurrentSlot();
    const WeaponConfig* config = item ? item->itemConfig->As<WeaponConfig>() : nullptr;
    // An active slot that holds something other than a weapon matches neither branch, so the
    // weapon in hand stays.
    if (slots.IndexOfCurrentActiveSlot.Value() == k_noSlot)
        TryUnEquipCurrentWeapon();
    else if (config)
        TryEquipWeapon(config);
}

void WeaponManager::OnReplaceItemInSlot() {
    if (!m_character->KitsManager().ExistEquipedKit())
        FollowActiveSlot();
}

void WeaponManager::OnAnimEvent(AnimationEvents event) {
    if (m_weapon)
        m_weapon->OnAnimEvent(event);
}

bool WeaponManager::TryEquipWeapon(const WeaponConfig* weaponConfig) {
    if (!weaponConfig) {
        LogError("WeaponManager::TryEquipWeapon arg:weaponConfig is null");
        return false;
    }
    // The old weapon goes first, so a failed cache lookup below leaves the hands empty, while a
    // null config above leaves the old weapon in place. A swap therefore raises
    // OnChangeCurrentWeaponEvent twice, first with a null config.
    TryUnEquipCurrentWeapon();
    WeaponItem* weapon = m_cache->TryGetWeapon(*weaponConfig);
    if (!weapon) {
        LogError("WeaponManager::TryEquipWeapon failed to get weaponItem from weaponsCache");
        return false;
    }
    weapon->Bind(*m_character);
    weapon->OnEquip();
    SetCurrent(weapon);
    return true;
}

bool WeaponManager::TryUnEquipCurrentWeapon() {
    if (!m_weapon)
        return false;
    m_weapon->OnUnEquip();
    SetCurrent(nullptr);
    return true;
}

// The three references are views of one weapon and change together. A null weapon makes both casts
// null. Trigger memory, auto fire progress and the HUD values are reset so that they don't carry
// over from the weapon before.
void WeaponManager::SetCurrent(WeaponItem* weapon) {
    m_weapon = weapon;
    m_melee = dynamic_cast<IWeaponMeleeItem*>(weapon);
    m_firearm = dynamic_cast<IWeaponRaycastItem*>(weapon);
    m_lastFireRequested = false;
    m_autoFireProgress = 0;
    IsCurrentWeaponBarrelOverlapped.Set(false);
    CurrentWeaponAutoFireState.Set(AutoFireState::Off);
    Raise(OnChangeCurrentWeaponEvent);
}

void WeaponManager::Raise(const WeaponEvent& event) const {
    event(m_character->CharacterData(), CurrentWeaponConfig());
}

void WeaponManager::OnCurrentWeaponHit(IDamageReceiver& receiver) {
    Gameplay().OnCurrentWeaponHit(receiver);
    OnCurrentWeaponHitEvent(receiver);
}

void WeaponManager::OnCurrentWeaponStartReloading(int ammoToLoad) {
    OnCurrentWeaponStartReloadingEvent(m_character->CharacterData(), CurrentWeaponConfig(),
                                       ExpectedReloadDuration(ammoToLoad));
}

float WeaponManager::ExpectedReloadDuration(int ammoToLoad) const {
    const IOverrideAnimatorController& animations = m_character->OverrideAnimator();
    const WeaponReloadConfig* reload = m_weapon->Config().As<RaycastWeaponConfig>()->reloadConfig;
    if (const auto* clip = dynamic_cast<const RaycastWeaponClipReloadConfig*>(reload))
        return animations.GetAnimDuration(clip->reloadAnimCharacterName, 1);

    const auto* shells = dynamic_cast<const RaycastWeaponInsertReloadConfig*>(reload);
    const SequenceData* sequence =
        shells ? animations.GetSequenceData(shells->reloadingSequenceCharacterName) : nullptr;
    if (!sequence || sequence->anims.size() <= k_insertPart)
        return 0;
    // The sequence's own duration stands for the first insertion, and the others are added. With 5
    // rounds, a 2 s sequence and a 0.5 s insertion, the result is 2 + 0.5 * 4 = 4 s.
    const auto repeats = static_cast<float>(std::max(ammoToLoad - 1, 0));
    return sequence->sequenceDuration + sequence->anims[k_insertPart].duration * repeats;
}

void WeaponManager::OnUpdate() {
    if (!m_weapon || !m_character->IsLocalActor() || m_character->Stats().IsDead() || m_character->BuildingMode.Value())
        return;
    if (m_character->BotMode() == BotMode::Off)
        PublishForHud();
    if (m_firearm)
        ProcessingRaycastWeapon(*m_firearm);
    else if (m_melee)
        ProcessingMeleeWeapon(*m_melee);
}

void WeaponManager::PublishForHud() {
    if (m_firearm) {
        // The position is stored before the flag is set, so a listener of the flag can already
        // read the matching position.
        m_barrelObstaclePos = m_firearm->BarrelObstaclePos();
        IsCurrentWeaponBarrelOverlapped.Set(m_firearm->IsBarrelOverlapped());
    }
    m_autoFireProgress = m_weapon->AutoFireAcquisitionProgress();
    CurrentWeaponAutoFireState.Set(m_weapon->AutoFire());
}

bool WeaponManager::IsTriggerPulled() const {
    const InputSnapshot& input = m_character->InputManager().Input();
    return m_weapon->Config().fireMode == WeaponFireMode::SemiAuto ? input.fireDown : input.fire;
}

void WeaponManager::ProcessingRaycastWeapon(IWeaponRaycastItem& firearm) {
    if (firearm.CanReload(m_character->InputManager().Input().reload, Game::Config().weaponAutoReloading)) {
        firearm.Reload();
        m_replayReload.ToOthers();
    }
    if (firearm.IsReloading()) {
        // Forgetting the trigger makes one held through the reload count as a fresh pull
        // afterwards.
        m_lastFireRequested = false;
        return;
    }
    if (firearm.IsBarrelOverlapped())
        return;

    const bool isPulled = IsTriggerPulled();
    // The random picks are made here and sent with the shot, so that peers replay the same spread.
    // std::exchange hands over the trigger state of the last pass and stores this one's, which
    // lets TryFire tell a new pull from a held one.
    const int64_t fireData = ExtensionNumbers::EncodeFireData(
        {.isAimed = m_character->Aiming().CurrentAimPose() == AimPose::Targeted,
         .lastFireRequested = std::exchange(m_lastFireRequested, isPulled),
         .indexDispersion = static_cast<uint8_t>(Rng().Range(0, DispersionConfig::k_maxDispersionVectors)),
         .seedGroup = static_cast<uint8_t>(Rng().Range(0, k_seedGroups))});
    // This direction is local to the camera: the firearm turns it by the holder's camera when it
    // spawns bullets.
    constexpr Vector3 alongCrosshair = Vector3::Forward();
    if ((isPulled || firearm.AutoFire() == AutoFireState::On) && firearm.TryFire(false, alongCrosshair, fireData))
        m_replayShot.ToOthers(ExtensionVector3::EncodeDirection(alongCrosshair), fireData);
    else
        firearm.EndFire();
}

void WeaponManager::ProcessingMeleeWeapon(IWeaponMeleeItem& melee) {
    if (!IsTriggerPulled() && melee.AutoFire() != AutoFireState::On)
        return;
    // Read only for a swing: the camera's pose is worked out when read, and most frames swing nothing.
    const Vector3 direction = m_character->CharacterCamera().CompCameraTransform().Forward();
    if (melee.TryFire(false, direction, 0))
        m_replaySwing.ToOthers(ExtensionVector3::EncodeDirection(direction));
}

void WeaponManager::ApplyFireWeaponRPC(int32_t packedRayDir, int64_t fireData) {
    if (m_firearm)
        m_firearm->TryFire(true, ExtensionVector3::DecodeDirection(packedRayDir), fireData);
}

void WeaponManager::ApplyFireTHMWeaponRPC(int32_t packedRayDir) {
    if (m_melee)
        m_melee->TryFire(true, ExtensionVector3::DecodeDirection(packedRayDir), 0);
}

void WeaponManager::ReloadWeaponRPC() {
    // Forced, since the owner has already decided; the clip, the reserve and the busy state are
    // still checked on this copy.
    if (m_firearm && m_firearm->CanReload(true, true))
        m_firearm->Reload();
}

} // namespace game
