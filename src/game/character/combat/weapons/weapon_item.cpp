/*
 * Holds what weapons have in common: the equip state, the search for an automatic fire target, the
 * report of a shot and the handling of a hit. Each fixed step looks along the sight line and feeds
 * the result to m_autoFire. Taking the weapon in hand starts an equip phase that blocks player
 * control until an animation event ends it. Damage is applied only for shots that did not come
 * from the network.
 */
#include "game/character/combat/weapons/weapon_item.h"

#include "game/app/api/session.h"
#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/combat/holder.h"
#include "game/character/core/api/character_damage_receiver.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/game_actions.h"
#include "game/world/api/hit_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

constexpr int k_soundPriority = 100;
// Floor for a hit: a computed damage of 0.3 is dealt as 1.
constexpr float k_minDamage = 1;
/// The sight line starts this far beyond the camera's pivot, so that it misses the holder and what is behind.
constexpr float k_sightLineLead = 0.335f;
// A camera nearer than this counts as this far away, so the sight line starts at least 0.755 ahead
// of the camera.
constexpr float k_minCameraDistance = 0.42f;

} // namespace

void WeaponItem::Describe(Fields& fields) {
    fields.Required("audioSource", m_audioSource);
}

void WeaponItem::OnCreate() {
    m_audioSource->priority = k_soundPriority;
}

// The id is looked up once, as Strike puts it into every hit. It is 0 when the config has no id.
void WeaponItem::Bind(ICharacterHandler& character) {
    HeldItem::Bind(character);
    m_weaponItemIdByte = IdPacker().TryGetIdByteFromItemConfig(&Config()).value_or(0);
}

void WeaponItem::OnTakenInHand() {
    m_isEquipingProcessing = true;
    m_isFiring = false;
    PlayAloud(Config().selectSounds, m_selectSound);
}

void WeaponItem::OnPutAway() {
    Holder().WeaponRecoil().BindConfig(nullptr);
}

// Clears the equip phase too, since a disabled weapon may never get the event that would end it.
void WeaponItem::OnDisable() {
    HeldItem::OnDisable();
    m_isFiring = false;
    m_isEquipingProcessing = false;
    m_autoFire.Reset();
}

void WeaponItem::HandleAnimEvent(AnimationEvents event) {
    if (event == AnimationEvents::EquipedComplete)
        m_isEquipingProcessing = false;
}

// Holding the same target keeps the progress gained so far. One step without a target loses it.
void WeaponItem::FixedStep() {
    if (const ICharacterHandler* target = FindAutoFireTarget())
        m_autoFire.Hold(target->Id(), Config().autoFireTargetAcquisitionDuration);
    else
        m_autoFire.Reset();
}

// The settings are checked before the raycast, so weapons without automatic fire do not pay for
// one. Whatever the ray hits first decides: if it has no living damage receiver, there is no
// target, even if an enemy stands behind it.
ICharacterHandler* WeaponItem::FindAutoFireTarget() const {
    if (!Config().autoFire || !MayAutoFire() || !PlayerSettings().AutoFireWeapons.Value())
        return nullptr;
    const auto hit = Service<Physics>().Raycast(SightLine(), Config().autoFireDist, Config().damageLayers);
    const auto* bodyPart = hit ? hit->collider->Object().Find<ICharacterDamageReceiver>() : nullptr;
    ICharacterHandler* target = bodyPart && !bodyPart->IsDead() ? bodyPart->CharacterHandler() : nullptr;
    return target && MayDamage(Holder(), *target) ? target : nullptr;
}

// The null test must come first, because Holder() is used right after it.
bool WeaponItem::IsUnderPlayerControl() const {
    if (!CharacterHandler() || !Holder().IsLocalUser() || m_isEquipingProcessing)
        return false;
    const ICharacterInputManager& input = Holder().InputManager();
    return input.InputAvailable() && !input.IsPostEndStage();
}

Ray WeaponItem::SightLine() const {
    const ICharacterCamera& camera = Holder().CharacterCamera();
    const Transform& eye = camera.CompCameraTransform();
    const float lead = std::max(camera.CorrectedForwardDistance(), k_minCameraDistance) + k_sightLineLead;
    return {eye.Position() + eye.Forward() * lead, eye.Forward()};
}

// A weapon with an acquisition time must acquire its target again after each shot. With a time of
// 0 the tracker is left on, so fire can go on. The notice and the game action are sent for the
// local user only.
void WeaponItem::OnWeaponFire() {
    if (Config().autoFireTargetAcquisitionDuration > 0)
        m_autoFire.Reset();
    if (!Holder().IsLocalUser())
        return;
    Holder().WeaponManager().OnCurrentWeaponFire();
    GameActionWeaponData::Create(Holder().CharacterData(), EGameActionWeapon::Fire).Send();
}

// Something without a damage receiver gets a hit effect, for network shots too. A receiver takes
// damage from a local shot only, and the weapon manager hears of it if the damage was accepted and
// the holder is the local user.
void WeaponItem::Strike(const RaycastHit& struck, float damage, Vector3 impulse, bool isNetworkFire) {
    const GameObject& object = struck.collider->Object();
    const WeaponHit hit{.damage = std::max(damage, k_minDamage),
                        .source = Holder().CharacterData(),
                        .point = struck.point,
                        .normal = struck.normal,
                        .impulse = impulse,
                        .colliderTagHashCode = StringStableHash::ComputeStableHash(object.Tag()),
                        .weaponItemIdPacked = m_weaponItemIdByte};
    IDamageReceiver* receiver = object.Find<IDamageReceiver>();
    if (!receiver)
        PlayHitEffect(hit, struck.collider);
    else if (!isNetworkFire && receiver->TryApplyDamage(hit) && Holder().IsLocalUser())
        Holder().WeaponManager().OnCurrentWeaponHit(*receiver);
}

// The sound remembers the clip played last and passes it to the random choice.
void WeaponItem::Play(std::span<const AudioClip* const> clips, Sound& sound) const {
    ExtensionAudioSource::TryPlayRandomizeSFXEffect(clips, m_audioSource, sound.lastPlayed);
}

// Unlike Play, this also passes on who made the sound, with id and team, and marks it as danger.
// Without a source the weapon's own is used.
void WeaponItem::PlayAloud(std::span<const AudioClip* const> clips, Sound& sound, AudioSource* source) const {
    ExtensionAudioSource::TryPlayRandomizeSFXEffect(clips, source ? source : m_audioSource.Get(), sound.lastPlayed,
                                                    HeardSourcePriorityCategory::Danger,
                                                    {Holder().Id(), Holder().Team()});
}

} // namespace game
