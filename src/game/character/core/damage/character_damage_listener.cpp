/*
 * Sends a character's damage to every client and applies it there. On the sending side a body part
 * or the environment ends in SendDamage or SendDamageFromSource, which change no stats. On arrival
 * the remote call checks its arguments and passes the damage to a body part, whose event leads
 * back here to OnReceivedDamage or OnReceivedDamageFromSource, and only these touch the stats.
 * Bind must come first, as it supplies the configs, the limit on a hit and the event handlers.
 */
#include "game/character/core/damage/character_damage_listener.h"

#include "game/app/api/config.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/core/components/transform_shaker.h"
#include "game/core/network/encoders.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"

namespace game {
namespace {

/// The bound on a hit is computed from the same figures as the hit, in another order.
constexpr float k_roundingAllowance = 1.001f;

const IdPackerConfig& IdPacker() {
    return *Game::Config().idPackerConfig;
}

/// Once the fight is over this game hurts nobody; what it sent before still lands, on every client.
bool IsFightOver() {
    // Without a running mode the fight does not count as over, so damage is still sent.
    const IGameMode* mode = RunningMode();
    return mode && mode->IsFightOver();
}

/// Who may send a hit by this character: whoever controls it, or, once it is gone, whoever did last.
const Player* Controller(const CharacterData& character) {
    if (const NetworkView* view = character.networkView.Get())
        return view->Owner();
    return character.owner.Get();
}

} // namespace

void CharacterDamageListener::Describe(Fields& fields) {
    fields.Optional("cameraShaker", m_cameraShaker);
    fields.Required("detectors", m_detectors);
    fields.Required("localPlayerColliderLayer", m_localPlayerColliderLayer);
}

ITransformShaker* CharacterDamageListener::CameraShaker() const {
    return m_cameraShaker.Get();
}

void CharacterDamageListener::Bind(ICharacterHandler& character) {
    // Set before the body parts are bound, because their Bind asks CharacterHandler() for it.
    m_character = &character;
    const CharacterSettingsConfig& settings = *character.Config().settings;
    m_multipliers = settings.characterBodyPartsDamageMultiplier;
    m_effects = settings.characterDamageEffect;
    // Worked out once per Bind. If the strongest hit is 100, claims up to about 100.1 pass. Until
    // Bind the limit is 0, which refuses every hit that names a shooter.
    m_largestHit = m_multipliers->LargestHit(Game::Config().entityLibary->AllEntities()) * k_roundingAllowance;
    RegisterShakes();
    // A second Bind could otherwise leave the handlers added twice, and one hit would be taken
    // from the stats twice.
    Unsubscribe();
    for (const Ref<CharacterDamageReceiver>& receiver : m_detectors)
        if (receiver) {
            receiver->OnReceivedCharacterDamageEvent.Add(this, &CharacterDamageListener::OnReceivedDamage);
            receiver->OnReceivedCharacterDamageFromSourceEvent.Add(
                this, &CharacterDamageListener::OnReceivedDamageFromSource);
        }
    // The index becomes the detector id that travels with a hit. Empty slots are passed over but
    // keep their number, so the list must have the same order on all clients.
    for (int index = 0; index < std::ssize(m_detectors); ++index)
        if (m_detectors[index])
            m_detectors[index]->Bind(*this, index);
}

void CharacterDamageListener::RegisterShakes() {
    if (!m_cameraShaker)
        return;
    m_cameraShaker->RegisterShaker(m_effects->shakeEffect);
    m_cameraShaker->RegisterShaker(m_effects->fallingShakeEffect);
}

void CharacterDamageListener::OnPostStart() {
    for (const Ref<CharacterDamageReceiver>& receiver : m_detectors)
        if (receiver)
            receiver->OnPostStart();
}

// Enabling the component again does not bring the handlers back; only Bind adds them.
void CharacterDamageListener::OnDisable() {
    Unsubscribe();
}

void CharacterDamageListener::Unsubscribe() {
    for (const Ref<CharacterDamageReceiver>& receiver : m_detectors)
        if (receiver) {
            receiver->OnReceivedCharacterDamageEvent.Remove(this, &CharacterDamageListener::OnReceivedDamage);
            receiver->OnReceivedCharacterDamageFromSourceEvent.Remove(
                this, &CharacterDamageListener::OnReceivedDamageFromSource);
        }
}

// A missing character counts as dead, so code that gets past this test may use m_character freely.
bool CharacterDamageListener::IsDead() const {
    return !m_character || m_character->Stats().IsDead();
}

void CharacterDamageListener::PlayShake(const ShakeEffectOfDamageSettings& settings) const {
    if (m_cameraShaker)
        m_cameraShaker->PlayShake(settings.id);
}

// A fall is charged to the first body part, which records the amount before it is sent. The
// falling shake plays here at once, and the ordinary one follows when the message arrives.
void CharacterDamageListener::OnFallDamage(float damage) {
    if (IsDead() || m_detectors.empty() || !m_detectors.front())
        return;
    PlayShake(m_effects->fallingShakeEffect);
    m_detectors.front()->TryApplyDamage(damage, DamageSourceType::Default);
}

// True means that the character was alive, not that a message went out: SendDamage sends nothing
// once the fight is over.
bool CharacterDamageListener::TryApplyDamageFromEnvironment(float damage, DamageSourceType sourceType) {
    if (IsDead())
        return false;
    PlayShake(m_effects->shakeEffect);
    SendDamage(damage, sourceType);
    return true;
}

void CharacterDamageListener::SendDamage(float damage, DamageSourceType sourceType) {
    if (!IsFightOver())
        m_damageRPC.ToAll(damage, static_cast<uint8_t>(sourceType));
}

void CharacterDamageListener::SendDamageFromSource(const CharacterDamageReceiver& receiver, const CharacterData& source,
                                                   const WeaponHit& hit, float damage) {
    if (IsFightOver())
        return;
    using namespace ExtensionVector3;
    // A tag without a byte of its own travels as 0, and a byte that maps to no tag becomes the
    // hash 0 on arrival.
    const uint8_t tagByte = IdPacker().TryGetIdByteTagFromStableHash(hit.colliderTagHashCode).value_or(0);
    // A far hit or a hard push must not stop the shot half-way: the encoder refuses what lies beyond its range.
    m_damageFromSourceRPC.ToAll(damage, static_cast<uint8_t>(source.id), EncodePosition(ClampToEncodable(hit.point)),
                                EncodeDirection(hit.normal), EncodePosition(ClampToEncodable(hit.impulse)),
                                static_cast<uint8_t>(receiver.DetectorId()), tagByte, hit.weaponItemIdPacked);
}

void CharacterDamageListener::TryApplyDamagePlayerRPC(float damage, uint8_t damageSourceType) {
    // The byte is tested before it is cast. An enumerator added above BlueZone would be dropped
    // here until this limit is raised.
    if (m_detectors.empty() || !m_detectors.front() || damageSourceType > uint8_t(DamageSourceType::BlueZone))
        return;
    m_detectors.front()->ReceiveDamage(damage, static_cast<DamageSourceType>(damageSourceType));
}

void CharacterDamageListener::TryApplyDamagePlayerFromSourceRPC(float damage, uint8_t actorNumber, int64_t impactPoint,
                                                                int32_t impactNormal, int64_t impactImpuls,
                                                                uint8_t detectorId, uint8_t colliderTagIdByte,
                                                                uint8_t weaponItemIdPacked, const CallInfo& info) {
    // NaN needs its own test, because it would pass both the comparison with 0 and the later one
    // with m_largestHit. The detector id is checked against the list before it is used as an
    // index.
    if (!std::isfinite(damage) || damage <= 0 || detectorId >= m_detectors.size() || !m_detectors[detectorId])
        return;
    CharacterData* source = Gameplay().TryGetCharacterData(actorNumber);
    // The actor number is only a claim in the message; it counts when the sender is the one who
    // controls that character.
    if (!source || Controller(*source) != &info.sender)
        return;
    if (damage > m_largestHit)
        return LogWarning("A hit of {} on character {} by character {} is beyond any weapon's {}", damage,
                          m_character ? m_character->Id() : -1, actorNumber, m_largestHit);
    CharacterDamageReceiver& receiver = *m_detectors[detectorId];
    ICharacterHandler* shooter = source->characterHandler.Get();
    // The shooter's body may be gone by the time its hit arrives. The damage still counts, but as
    // sourceless: without impact effects, impulse or a weapon.
    if (!shooter) {
        receiver.ReceiveDamage(damage, DamageSourceType::Default);
        return;
    }
    using namespace ExtensionVector3;
    receiver.ReceiveDamageFromSource(
        {.damage = damage,
         .point = DecodePosition(impactPoint),
         .normal = DecodeDirection(impactNormal),
         .impulse = DecodePosition(impactImpuls),
         .colliderTagHashCode = IdPacker().TryGetTagStableHashFromIdByte(colliderTagIdByte).value_or(0),
         .weaponItemIdPacked = weaponItemIdPacked},
        *shooter);
}

// Neither a shooter nor a weapon is known on this path, so the stats get null for both.
void CharacterDamageListener::OnReceivedDamage(ICharacterDamageReceiver& receiver, float damage,
                                               DamageSourceType sourceType) {
    if (IsDead())
        return;
    PlayShake(m_effects->shakeEffect);
    m_character->Stats().TryApplyDamage(damage, nullptr, receiver.CharacterTagDetector(), nullptr, sourceType);
}

void CharacterDamageListener::OnReceivedDamageFromSource(ICharacterDamageReceiver& receiver, float damage,
                                                         ICharacterHandler& source, uint8_t weaponItemIdPacked) {
    // A character's hit on itself is ignored here as well as by the body part that sends it.
    if (&source == m_character.Get() || IsDead())
        return;
    PlayShake(m_effects->shakeEffect);
    // Byte 0 means no weapon, and an item that is not a weapon also reaches the stats as null.
    const ItemConfig* item = weaponItemIdPacked ? IdPacker().TryGetItemConfigFromIdByte(weaponItemIdPacked) : nullptr;
    m_character->Stats().TryApplyDamage(damage, &source, receiver.CharacterTagDetector(),
                                        item ? item->As<WeaponConfig>() : nullptr, DamageSourceType::Default);
}

} // namespace game
