/*
 * Fires and reloads a firearm and checks whether its barrel is blocked. TryFire passes a local
 * shot through TryPullTrigger, which asks the clip and the fire clock, then shows the shot, casts
 * its bullets and spends ammo; a replayed shot skips the trigger but does the rest. Load moves
 * rounds from the holder's storage into the clip. The reloading and barrel flags are shared state:
 * both hold back auto fire, and the barrel check itself rests during a reload.
 */
#include "game/character/combat/weapons/weapon_raycast_item.h"

#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/combat/holder.h"
#include "game/core/components/muzzle_flash_light.h"
#include "platform/animation/animator.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

/// Farther than anything in a level.
constexpr float k_bulletRange = 4000;
constexpr float k_missedTracerLength = 500;
// Held on the fire clock, which CanReload also asks, so an automatic reload waits 0.3 s after the
// last shot.
constexpr float k_pauseAfterLastRound = 0.3f;

constexpr float k_barrelCheckRange = 1000;
constexpr float k_barrelCheckSetback = 0.3f;
/// The check stops this short of what the crosshair is on, which is no obstacle.
constexpr float k_barrelCheckMargin = 0.2f;

// No dispersion config means a straight shot. Otherwise an offset of (0.5, -0.25) at a spread of
// 0.1 becomes (0.05, -0.025).
Vector2 GetDispersionVector(const DispersionConfig* dispersion, int bulletIndex, const FireData& shot,
                            bool isBuckshot) {
    if (!dispersion)
        return {};
    const Vector2 offset = isBuckshot ? dispersion->PelletOffset(bulletIndex, shot.indexDispersion, shot.seedGroup)
                                      : dispersion->BulletOffset(bulletIndex, shot.indexDispersion);
    return offset * dispersion->Spread(shot.isAimed);
}

} // namespace

void WeaponRaycastItem::Describe(Fields& fields) {
    WeaponItem::Describe(fields);
    fields.Required("config", m_config);
    fields.Required("muzzleFlash", m_muzzleFlash);
    fields.Required("barrelOrigin", m_barrelOrigin);
    fields.Required("rayOrigin", m_rayOrigin);
    fields.Optional("animator", m_animator);
    fields.Optional("tracerType", m_tracerType);
}

void WeaponRaycastItem::OnTakenInHand() {
    WeaponItem::OnTakenInHand();
    m_muzzleFlash->Object().SetActive(false);
    Holder().WeaponRecoil().BindConfig(m_config->recoilConfig);
    Holder().Aiming().OnAimPoseChangeEvent.Add(this, &WeaponRaycastItem::OnAimPoseChanged);
}

void WeaponRaycastItem::OnPutAway() {
    WeaponItem::OnPutAway();
    m_muzzleFlash->Object().SetActive(false);
    // Pairs with the Add in OnTakenInHand; without it, a weapon put away would still play aim
    // sounds, and drawing it again would subscribe it once more.
    Holder().Aiming().OnAimPoseChangeEvent.RemoveAll(this);
}

void WeaponRaycastItem::OnDisable() {
    WeaponItem::OnDisable();
    if (m_animator)
        m_animator->Reset();
    // Cleared directly, not through EndReloading, so a reload cut short raises no end event here.
    m_isReloading = false;
    m_isBarrelOverlapped = false;
    m_fireClock.ResetBurst();
}

void WeaponRaycastItem::FixedStep() {
    // MayAutoFire reads the barrel flag, so it is refreshed ahead of the base step.
    CheckBarrelOverlapped();
    WeaponItem::FixedStep();
}

void WeaponRaycastItem::FrameStep() {
    if (!m_fireClock.IsReady(Time::PreciseNow()))
        m_isFiring = false;
    WeaponItem::FrameStep();
}

void WeaponRaycastItem::OnAimPoseChanged(AimPose pose) {
    if (pose == AimPose::Targeted)
        Play(m_config->transitionToAimSounds, m_toAimSound);
    else if (pose == AimPose::NonTargeted)
        Play(m_config->transitionFromAimSounds, m_fromAimSound);
}

void WeaponRaycastItem::HandleAnimEvent(AnimationEvents event) {
    if (event == AnimationEvents::pull_shutter)
        PlayAloud(ReloadConfig<RaycastWeaponReloadConfig>().shutterSounds, m_shutterSound);
    else if (event == AnimationEvents::end_reloading && m_isReloading)
        EndReloading();
    else
        WeaponItem::HandleAnimEvent(event);
}

void WeaponRaycastItem::PlayOwnAnimation(const std::string& state) const {
    if (m_animator && !state.empty())
        m_animator->Play(state, 0);
}

bool WeaponRaycastItem::IsUseBuckshotAmmo() const {
    return Ammo().As<BallsBulletAmmoConfig>() != nullptr;
}

int WeaponRaycastItem::AmmoInClip() const {
    const game::ItemCounter* counter = ItemCounter();
    return counter ? counter->AdditionalItemCounter.Value() : 0;
}

int WeaponRaycastItem::AmmoInReserve() const {
    const game::ItemCounter* reserve = Holder().ItemsStorage().TryGetCounterOfItem(&Ammo());
    return reserve ? reserve->Count.Value() : 0;
}

bool WeaponRaycastItem::MayAutoFire() const {
    return IsUnderPlayerControl() && !m_isBarrelOverlapped && !m_isReloading && ExistsAmmoInClip();
}

bool WeaponRaycastItem::TryFire(bool isNetworkFire, Vector3 dirRay, int64_t fireData) {
    if (!CharacterHandler() || IsEquipingProcessing())
        return false;
    const FireData shot = ExtensionNumbers::DecodeFireData(fireData);
    if (!isNetworkFire && !TryPullTrigger(shot.lastFireRequested))
        return false;
    ShowShot();
    OnWeaponFire();
    SpawnBullets(isNetworkFire, dirRay, shot);
    SpendAmmo();
    Holder().WeaponRecoil().ApplyRecoil();
    return true;
}

bool WeaponRaycastItem::TryPullTrigger(bool wasHeld) {
    if (m_isReloading)
        return false;
    if (!ExistsAmmoInClip()) {
        // With an automatic trigger held down, the click sounds on the first pass and is silent
        // after that, until the trigger is let go.
        if (!wasHeld) {
            m_fireClock.ResetBurst();
            Play(m_config->outOfAmmoSounds, m_outOfAmmoSound);
        }
        return false;
    }
    m_isFiring = m_fireClock.TryFire(*m_config, Time::PreciseNow());
    return m_isFiring;
}

void WeaponRaycastItem::ShowShot() {
    PlayAloud(m_config->fireSounds, m_fireSound, &Holder().WeaponManager().FireWeaponsAudioSource());
    m_muzzleFlash->Object().SetActive(true);
    m_muzzleFlash->Play();
    if (auto* light = m_muzzleFlash->Object().Find<MuzzleFlashLight>())
        light->ShowEmission();
    Holder().Animator().OnRaycastWeaponFire(*m_config);
    PlayOwnAnimation(m_config->fireAnimWeaponName);
}

void WeaponRaycastItem::SpawnBullets(bool isNetworkFire, Vector3 direction, const FireData& shot) {
    const bool isBuckshot = IsUseBuckshotAmmo();
    for (int bullet = 0; bullet < (isBuckshot ? AmmoConfig::k_buckshotPellets : 1); ++bullet) {
        // Each pellet's offset counts from the pellet before it.
        const Vector2 offset = GetDispersionVector(m_config->dispersionConfig, bullet, shot, isBuckshot);
        // Starting from (0, 0, 1), offsets of (0.01, 0) and then (0.02, 0) send two pellets along
        // (0.01, 0, 1) and (0.03, 0, 1).
        direction += {offset.x, offset.y, 0};
        SpawnBullet(isNetworkFire, Holder().CharacterCamera().CompCameraTransform().TransformDirection(direction));
    }
}

void WeaponRaycastItem::SpawnBullet(bool isNetworkFire, Vector3 direction) {
    const Vector3 muzzle = m_barrelOrigin->Position();
    // The bullet starts on the sight line, so it follows the crosshair, while the tracer starts at
    // the muzzle.
    const auto hit = Service<Physics>().Raycast({SightLine().origin, direction}, k_bulletRange, m_config->damageLayers);
    if (hit) {
        // 30 damage with a multiplier of 1.5 and a share of 0.5 at that distance gives 22.5,
        // before the random error.
        const float damage = m_config->damage * Ammo().damageMultiplier * m_config->DamageShareAt(hit->distance);
        Strike(*hit, m_config->WithRandomError(damage), direction * Ammo().forceOfImpuls, isNetworkFire);
    }
    if (BulletTracersManager* tracers = BulletTracersManager::Instance())
        tracers->SpawnTracerByType(m_tracerType, muzzle, hit ? hit->point : muzzle + direction * k_missedTracerLength);
}

void WeaponRaycastItem::SpendAmmo() {
    // A replayed shot can get here with an empty clip, as it never asked for ammo.
    if (!ExistsAmmoInClip())
        return;
    // One round left and two per shot gives 0, not -1.
    const int left = std::max(AmmoInClip() - m_config->ammoInOneShot, 0);
    ItemCounter()->AdditionalItemCounter.Set(left);
    if (left == 0)
        m_fireClock.HoldUntil(Time::PreciseNow() + k_pauseAfterLastRound);
}

int WeaponRaycastItem::GetAmmoToFullLoad() const {
    // With a clip of 30, 12 loaded and 10 in reserve, 18 are missing but the answer is 10. An
    // overfull clip gives 0.
    return ItemCounter() ? Clamp(m_config->reloadConfig->clipSize - AmmoInClip(), 0, AmmoInReserve()) : 0;
}

bool WeaponRaycastItem::CanReload(bool forceReloading, bool autoReloadingEnabled) const {
    const bool isWanted = forceReloading || (autoReloadingEnabled && !ExistsAmmoInClip());
    const bool isBusy = IsEquipingProcessing() || m_isReloading || !m_fireClock.IsReady(Time::PreciseNow());
    return isWanted && !isBusy && GetAmmoToFullLoad() > 0;
}

// Checks nothing itself, so CanReload must come first. The flag is set before the hook and the
// event, so both meet a weapon that is already reloading.
void WeaponRaycastItem::Reload() {
    const int ammoToLoad = GetAmmoToFullLoad();
    m_isReloading = true;
    m_fireClock.ResetBurst();
    OnWeaponStartReloading(ammoToLoad);
    if (Holder().IsLocalUser())
        Holder().WeaponManager().OnCurrentWeaponStartReloading(ammoToLoad);
}

void WeaponRaycastItem::Load(int rounds) {
    // The clip grows only once the storage has given up the rounds, so none appear from nothing.
    if (rounds > 0 && Holder().ItemsStorage().TryPopItem(&Ammo(), rounds))
        ItemCounter()->AdditionalItemCounter.Set(AmmoInClip() + rounds);
}

void WeaponRaycastItem::EndReloading() {
    m_isReloading = false;
    if (Holder().IsLocalUser())
        Holder().WeaponManager().OnCurrentWeaponEndReloading();
    // The check is skipped during a reload, so it is made as soon as the flag is down, without
    // waiting for the next fixed step.
    CheckBarrelOverlapped();
}

void WeaponRaycastItem::CheckBarrelOverlapped() {
    const bool isChecked = m_config->checkBarrelObstacle && IsUnderPlayerControl() && !m_isReloading;
    const auto obstacle = isChecked ? FindBarrelObstacle() : std::nullopt;
    m_isBarrelOverlapped = obstacle.has_value();
    if (obstacle)
        m_barrelObstaclePos = obstacle->point;
}

std::optional<RaycastHit> WeaponRaycastItem::FindBarrelObstacle() const {
    const Physics& physics = Service<Physics>();
    const QueryFilter obstacles{m_config->barrelObstacleMask, Triggers::Ignore};
    const Transform& eye = Holder().CharacterCamera().CompCameraTransform();
    const Vector3 forward = eye.Forward();
    // Starting behind the ray origin lets the line still meet an obstacle that the origin has
    // already entered.
    const Vector3 start = m_rayOrigin->Position() - forward * k_barrelCheckSetback;

    Vector3 end = start + forward * Distance(m_barrelOrigin->Position(), m_rayOrigin->Position());
    // The line runs towards the aimed point, but no farther than the configured distance: with 1.5
    // and a wall 10 away, it ends 1.5 from its start. With nothing aimed at, it is as long as the
    // gap between ray origin and muzzle.
    if (const auto aimedAt = physics.Raycast({eye.Position(), forward}, k_barrelCheckRange, obstacles)) {
        end = aimedAt->point - forward * k_barrelCheckMargin;
        if (Distance(start, end) > m_config->distToCheckBarrelObstacle)
            end = start + forward * m_config->distToCheckBarrelObstacle;
    }
    return physics.Linecast(start, end, obstacles);
}

} // namespace game
