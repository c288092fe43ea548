/*
 * Stands for one part of a body, and works at both ends of a hit. When sending, TryApplyDamage
 * decides whether the hit counts, scales it and hands it to the listener. On arrival the listener
 * calls ReceiveDamage or ReceiveDamageFromSource, which raise the events that the listener itself
 * handles by changing the stats. Bind has to run before any of this, since the listener and the
 * character come from it.
 */
#include "game/character/core/damage/character_damage_receiver.h"

#include "game/app/api/config.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/damage/character_damage_listener.h"
#include "game/core/extensions/extension_math.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_data.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "game/world/api/hit_effects.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

// Compared with a squared length, so an impulse has to be longer than 0.1 to push the body.
constexpr float k_minImpulseSqrMagnitude = 0.01f;

// Unlike the listener's own test, this one needs a running mode: without it no weapon hurts
// anybody.
bool IsAllowedDamage(const CharacterData& source, const ICharacterHandler& victim) {
    const IGameMode* mode = RunningMode();
    return mode && !mode->IsFightOver() && mode->IsAllowedDamage(source.team, victim.Team());
}

} // namespace

void CharacterDamageReceiver::Describe(Fields& fields) {
    fields.Required("tagDetector", m_tagDetector);
    fields.Optional("showHitmarkOnDamage", m_showHitmarkOnDamage);
}

void CharacterDamageReceiver::OnCreate() {
    m_rb = Object().Find<Rigidbody>();
    m_collider = Object().Find<Collider>();
}

void CharacterDamageReceiver::Bind(CharacterDamageListener& listener, int detectorId) {
    m_listener = &listener;
    m_character = listener.CharacterHandler();
    m_detectorId = detectorId;
    // A negative answer leaves the object on the layer it already has.
    if (const int layer = ExtensionLayerMask::GetLayerFromMask(listener.LocalPlayerColliderLayer()); layer >= 0)
        Object().SetLayer(layer);
}

void CharacterDamageReceiver::OnPostStart() {
    if (m_character)
        m_id = m_character->Id();
}

bool CharacterDamageReceiver::IsDead() const {
    // Here a missing character counts as alive, the opposite of the listener's IsDead.
    return m_character && m_character->Stats().IsDead();
}

bool CharacterDamageReceiver::TryApplyDamage(float damage, DamageSourceType sourceType) {
    if (!m_listener || IsDead())
        return false;
    // Holds what was asked for, before the stats have had their say.
    m_latestDamage = damage;
    m_listener->SendDamage(damage, sourceType);
    return true;
}

// True means that the hit was accepted, not that it hurt: on a victim under spawn protection the
// damage stays 0, nothing is sent, and the result is still true.
bool CharacterDamageReceiver::TryApplyDamage(const WeaponHit& hit) {
    if (!m_listener || !hit.source || IsDead() || hit.source->id == m_character->Id() ||
        !IsAllowedDamage(*hit.source, *m_character))
        return false;
    const CharacterData* victim = m_character->CharacterData();
    float damage = 0;
    if (victim && victim->InSpawnProtectionMode.Value())
        m_damageType = DamageType::SafeModeSpawn;
    else
        damage = hit.damage * GetDamageMultiplier(*hit.source, true, hit.weaponItemIdPacked);
    m_latestDamage = damage;
    m_latestHitPos = hit.point;
    if (damage > 0)
        m_listener->SendDamageFromSource(*this, *hit.source, hit, damage);
    return true;
}

float CharacterDamageReceiver::GetDamageMultiplier(const CharacterData& source, bool useWeaponItemId,
                                                   uint8_t weaponItemIdPacked) const {
    // 0 stands for no weapon.
    const ItemConfig* item =
        weaponItemIdPacked ? Game::Config().idPackerConfig->TryGetItemConfigFromIdByte(weaponItemIdPacked) : nullptr;
    // No weapon, or a byte that names no item, leaves the damage as it is, whichever part was hit.
    if (!item)
        return 1;
    float multiplier = 1;
    const auto* melee = item->As<MeleeWeaponConfig>();
    // Facing matters only for a melee weapon with both bodies present. It multiplies with the
    // factor of the body part: 2 for facing and 1.5 for the part turn a hit of 40 into 120.
    if (const ICharacterHandler* attacker = source.characterHandler.Get(); attacker && melee && m_character)
        multiplier = melee->DamageMultiplierFor(attacker->Root().Forward(), m_character->Root().Forward());
    return multiplier *
           m_listener->Multipliers().GetDamageMultiplierOfTagDetector(useWeaponItemId, item, m_tagDetector);
}

void CharacterDamageReceiver::ReceiveDamage(float damage, DamageSourceType sourceType) {
    OnReceivedCharacterDamageEvent(*this, damage, sourceType);
}

void CharacterDamageReceiver::ReceiveDamageFromSource(const ReceivedHit& hit, ICharacterHandler& source) {
    PlayImpactEffects(hit);
    // Comes before the event, because the event changes the stats: a hit that used up the last
    // armor would otherwise be marked as Health.
    UpdateDamageType();
    // The listener's handler changes the stats while the event is being raised, so comparing
    // before and after finds the hit that killed. Only that one pushes the body.
    const bool wasDead = IsDead();
    OnReceivedCharacterDamageFromSourceEvent(*this, hit.damage, source, hit.weaponItemIdPacked);
    if (!wasDead && IsDead())
        ApplyImpactImpuls(hit.impulse);
}

void CharacterDamageReceiver::PlayImpactEffects(const ReceivedHit& hit) const {
    // The sound carries no origin: bots hear the shot itself, not the hit.
    PlayHitEffect({.damage = hit.damage,
                   .point = hit.point,
                   .normal = hit.normal,
                   .colliderTagHashCode = hit.colliderTagHashCode,
                   .weaponItemIdPacked = hit.weaponItemIdPacked},
                  m_collider.Get());
}

void CharacterDamageReceiver::UpdateDamageType() {
    // The head goes first, so a hit there is marked the same with or without armor.
    if (m_tagDetector == CharacterDamageTagDetector::PlayerBodyHead)
        m_damageType = DamageType::Critial;
    else
        m_damageType = m_character && m_character->Stats().Armor() != 0 ? DamageType::Armor : DamageType::Health;
}

void CharacterDamageReceiver::ApplyImpactImpuls(Vector3 impulse) {
    const int64_t frame = Time::FrameCount();
    // One push per part and frame: if two calls come in frame 500, the first stores 500 and the
    // second finds it and returns. The frame is stored even when the test below then refuses the
    // push.
    if (std::exchange(m_latestApplyImpactImpulsFrame, frame) == frame)
        return;
    // A kinematic body is not pushed, so the impulse counts only if the ragdoll has been switched
    // on by now.
    if (m_rb && !m_rb->IsKinematic() && impulse.SqrLength() > k_minImpulseSqrMagnitude)
        m_rb->AddImpulse(impulse);
}

} // namespace game
