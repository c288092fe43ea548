/*
 * Carries out a melee swing: TryFire starts the animation, and the animation's events open the hit
 * window, show the trail and end the swing. The hit is tested once per window, by sweeping a
 * sphere along the holder's view and striking the nearest collider that isn't the holder's own.
 * Copies on other peers run the same path, but their strikes count as replays.
 */
#include "game/character/combat/weapons/weapon_melee_item.h"

#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/combat/holder.h"
#include "game/character/core/api/character_ragdoll.h"
#include "platform/physics/collider.h"
#include "platform/render/effects/ribbons.h"

namespace game {
namespace {

// From the animation's `Fire` event, in real seconds.
constexpr float k_fireDelay = 0.03f;
constexpr float k_endFireDelay = 0.23f;

constexpr std::size_t k_maxHits = 50;

} // namespace

void WeaponMeleeItem::Describe(Fields& fields) {
    WeaponItem::Describe(fields);
    fields.Required("config", m_config);
    fields.Required("trailRenderer", m_trail);
}

void WeaponMeleeItem::OnEnable() {
    m_isHitWindowOpen = false;
    ShowTrail(false);
}

bool WeaponMeleeItem::TryFire(bool isNetworkFire, Vector3, int64_t) {
    // A replayed swing skips the equip and firing checks, because its owner has passed them. For
    // the owner, m_isFiring blocks a new swing until the EndFire event.
    if (!CharacterHandler() || (!isNetworkFire && (IsEquipingProcessing() || m_isFiring)))
        return false;
    m_isFiring = true;
    PlayAloud(m_config->fireSounds, m_fireSound);
    Holder().Animator().OnMeleeWeaponFire(*m_config);
    OnWeaponFire();
    return true;
}

void WeaponMeleeItem::HandleAnimEvent(AnimationEvents event) {
    switch (event) {
    case AnimationEvents::Fire:
        if (!m_isHitWindowOpen)
            Start(RunHitWindow());
        break;
    case AnimationEvents::EndFire: EndFire(); break;
    case AnimationEvents::TrailOn:
    case AnimationEvents::TrailOff: ShowTrail(event == AnimationEvents::TrailOn); break;
    default: WeaponItem::HandleAnimEvent(event);
    }
}

void WeaponMeleeItem::ShowTrail(bool show) const {
    // Old points are dropped first, so that the trail doesn't stretch from where the last swing
    // ended.
    m_trail->Clear();
    m_trail->Object().SetActive(show);
}

Sequence WeaponMeleeItem::RunHitWindow() {
    m_isHitWindowOpen = true;
    co_await RealSeconds(k_fireDelay);
    Hit();
    // Both delays count from the event, so 0.23 - 0.03 = 0.2 s remain.
    co_await RealSeconds(k_endFireDelay - k_fireDelay);
    m_isHitWindowOpen = false;
}

void WeaponMeleeItem::Hit() {
    if (Holder().IsLocalUser())
        Holder().WeaponManager().OnCurrentWeaponMeleeSendDamage();
    Holder().WeaponRecoil().ApplyRecoil();

    const Transform& eye = Holder().CharacterCamera().CompCameraTransform();
    const Ray swing{eye.Position(), eye.Forward()};
    if (const auto hit = FindNearestInReach(swing)) {
        // With damage 40 and an error range of 5, the strike does 35 to 45; a zero range leaves
        // 40.
        const float error = m_config->damageRandomErrorEnable ? m_config->damageRandomErrorRange : 0;
        Strike(*hit, m_config->damage + Rng().Range(-error, error), swing.direction * m_config->forceOfImpuls,
               !Holder().IsLocalActor());
    }
}

std::optional<RaycastHit> WeaponMeleeItem::FindNearestInReach(const Ray& swing) const {
    std::array<RaycastHit, k_maxHits> buffer;
    const auto hits = Service<Physics>().SphereCastAll(swing, m_config->sphereDetectorHitRadius,
                                                       m_config->damageDistance, buffer, m_config->damageLayers);
    const ICharacterRagdoll* ragdoll = Holder().Ragdoll();
    const RaycastHit* nearest = NearestHit(hits, [&](const RaycastHit& hit) {
        return !hit.collider->Object().IsWithin(Holder().Root()) && !(ragdoll && ragdoll->IsMyCollider(*hit.collider));
    });
    // The hit is copied out, since the buffer it points into ends with this call.
    return nearest ? std::optional(*nearest) : std::nullopt;
}

} // namespace game
