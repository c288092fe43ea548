/*
 * Keeps the health of a destructible object and plays its end. Damage goes out through the
 * TryApplyDamage methods and comes in through the two network methods, which check it, cap it at
 * the health left and pass it by way of the health bar to TrySubtractHealth. At zero health the
 * object breaks: listeners are told and removal is requested or left to them. Destruction effects
 * wait for OnPreDisable, and each enabling starts again at full health.
 */
#include "game/world/environment/environment_object_health.h"

#include "game/ai/api/nav_mesh_updater.h"
#include "game/app/api/config.h"
#include "game/app/api/sfx_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/data/api/game_actions.h"
#include "game/match/shortcuts.h"
#include "game/ui/hud/api/world_health_bars.h"
#include "game/world/api/hit_effects.h"
#include "game/world/environment/health_bar_hit.h"
#include "game/world/environment/hit_message.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {

void EnvironmentObjectHealth::SFX_VFX_SettingsSpawn::InitHashes() {
    // The names are hashed once here, so that playing the effects later needs no string work.
    m_vfxHash = StringStableHash::ComputeStableHash(destructPlaceVFXName);
    m_sfxHash = StringStableHash::ComputeStableHash(destructPlaceSFXTag);
}

void EnvironmentObjectHealth::SFX_VFX_SettingsSpawn::Describe(Fields& fields) {
    fields.Optional("spawnAnchor", spawnAnchor);
    fields.Optional("destructPlaceVFXName", destructPlaceVFXName);
    fields.Optional("destructPlaceSFXTag", destructPlaceSFXTag);
    fields.Optional("vfxScale", vfxScale);
}

void EnvironmentObjectHealth::Describe(Fields& fields) {
    fields.Optional("objectRenderer", m_objectRenderer);
    fields.Optional("showHitmarkOnDamage", m_showHitmarkOnDamage);
    fields.Optional("initialHealth", m_initialHealth);
    fields.Optional("autoDestruct", m_autoDestruct);
    fields.Optional("sfx_vfx_DestructionEffects", m_destructionEffects);
    fields.Optional("objectData", m_objectData);
    fields.Optional("updNavMeshOnStart", m_updNavMeshOnStart);
    fields.Optional("updNavMeshOnPreDisable", m_updNavMeshOnPreDisable);
    fields.Optional("AllowVFX", AllowVFX);
}

void EnvironmentObjectHealth::OnCreate() {
    // Without the core handle there is no source of ids, and the collider, hashes and default
    // anchors are left unset as well.
    if (!Game::HasCoreHandle())
        return;
    m_id = Game::CoreHandle().PooledBuffers().RequestSimpleDamageReceiverId();
    m_collider = Object().Find<Collider>();
    for (SFX_VFX_SettingsSpawn& effect : m_destructionEffects) {
        effect.InitHashes();
        if (!effect.spawnAnchor)
            effect.SetSpawnAnchor(Object());
    }
}

void EnvironmentObjectHealth::OnStart() {
    if (m_updNavMeshOnStart)
        INavMeshUpdater::RequireUpdateSurface();
}

void EnvironmentObjectHealth::OnEnable() {
    m_enabled = true;
    m_health = static_cast<float>(m_initialHealth);
}

void EnvironmentObjectHealth::OnDisable() {
    m_enabled = false;
    // Restored here as well as on enabling, so a disabled object already reads as whole.
    m_health = static_cast<float>(m_initialHealth);
    if (WorldHealthBar* bar = m_healthBar)
        bar->Release();
    // Cleared after the release, so that the next life does not go on using a bar it has given up.
    m_healthBar = nullptr;
}

void EnvironmentObjectHealth::OnDestroy() {
    // The request is made on destruction; merely disabling the object does not trigger it.
    if (m_updNavMeshOnPreDisable)
        INavMeshUpdater::RequireUpdateSurface();
}

Vector3 EnvironmentObjectHealth::ScreenPosition() const {
    const ILocalCamera* camera = ILocalCamera::Current();
    if (!camera || !m_objectRenderer || !m_objectRenderer->IsVisible())
        return Vector3::Zero();
    return camera->Camera().WorldToScreenPoint(m_objectRenderer->WorldBounds().center);
}

bool EnvironmentObjectHealth::IsVisibleAnyCamera() const {
    return m_objectRenderer && m_objectRenderer->IsVisible();
}

bool EnvironmentObjectHealth::TryApplyDamage(float damage, DamageSourceType) {
    return SendDamage(m_damage, m_health, damage);
}

bool EnvironmentObjectHealth::TryApplyDamage(const WeaponHit& hit) {
    return SendWeaponHit(m_damageFromSource, m_health, hit);
}

void EnvironmentObjectHealth::TryApplyDamageFromSourceNetwork(float damage, uint8_t actorNumber, int64_t impactPoint,
                                                              int32_t impactNormal, uint8_t colliderTagIdByte,
                                                              const CallInfo& info) {
    CharacterData* source = Gameplay().TryGetCharacterData(actorNumber);
    // The source is tested before SenderControls reads it. Damage must be checked before the cap
    // below, because std::min would let a NaN in its first argument through.
    if (!source || !IsValidDamage(damage) || !SenderControls(*source, info.sender))
        return;
    // A hit of 80 on an object with 30 health left counts as 30 from here on, in the effects, the
    // bar and the damage report.
    damage = std::min(damage, m_health);
    ICharacterHandler* shooter = source->characterHandler.Get();
    // With no character to credit, the damage still counts but plays no hit effects.
    if (!shooter)
        return TryApplyDamageNetwork(damage);

    const WeaponHit hit = HitFromMessage(*source, damage, impactPoint, impactNormal, colliderTagIdByte);
    PlayHit(hit);
    SubtractShowingBar(shooter, damage, hit.point, shooter->IsLocalUser());
}

void EnvironmentObjectHealth::TryApplyDamageNetwork(float damage) {
    if (!IsValidDamage(damage))
        return;
    SubtractShowingBar(nullptr, std::min(damage, m_health), Vector3::Zero(), true);
}

void EnvironmentObjectHealth::SubtractShowingBar(ICharacterHandler* source, float damage, Vector3 hitPoint,
                                                 bool fadeAsLocalPlayer) {
    // The qualifier is needed because this method hides the free function of the same name. The
    // subtraction is passed as a callback, so the bar's helper runs it.
    game::SubtractShowingBar(*this, m_healthBar, damage, fadeAsLocalPlayer,
                             [&] { return TrySubtractHealth(source, damage, hitPoint); });
}

void EnvironmentObjectHealth::PlayHit(const WeaponHit& hit) const {
    PlayHitEffect(hit, m_collider.Get());
}

bool EnvironmentObjectHealth::TrySubtractHealth(ICharacterHandler* source, float damage, Vector3 hitPoint) {
    // An object already at zero refuses further damage, so Break runs once per life.
    if (m_health <= 0)
        return false;
    m_latestDamage = damage;
    m_latestHitPos = hitPoint;
    const bool byLocalUser = source && source->IsLocalUser();
    // Sent only where the shooter is the local user, so that the other clients applying the same
    // hit do not report it again.
    if (byLocalUser)
        GameActionDamageDealtData::SendApplied(source->CharacterData(), &m_objectData, damage);

    const float health = std::max(0.0f, m_health - damage);
    // Stored before Break raises its events, so listeners already see the object at zero. With 30
    // health and 80 damage the value is 0, not -50.
    m_health = health;
    if (health > 0)
        return true;
    if (byLocalUser)
        GameActionGameObjectData::Create(source->CharacterData(), EGameActionGameObject::Destroyed, &m_objectData)
            .Send();
    Break();
    return true;
}

void EnvironmentObjectHealth::Break() {
    // Raised before removal is requested, so listeners such as a structure counting its bindings
    // hear of it first.
    OnDestructObjectEvent();
    if (m_autoDestruct)
        GameObjectRemovalMediator::TryDestroyGameObjectOfNetworkViewId(&View());
    else
        OnManualDestructObjectEvent();
}

void EnvironmentObjectHealth::OnPreDisable(bool isUnloadActive) {
    OnPreDisableEvent(isUnloadActive);
    // A level unload disables objects too, and must not set off their destruction effects.
    if (!isUnloadActive && AllowVFX)
        PlayDestructionVFX();
}

void EnvironmentObjectHealth::PlayDestructionVFX() {
    VFXManager* effects = VFXManager::Instance();
    SFXManager* sounds = SFXManager::Instance();
    // Sounds come from the middle of the visible object, while particles start at each effect's
    // own anchor.
    const Vector3 centre = m_objectRenderer ? m_objectRenderer->WorldBounds().center : Object().Position();
    for (const SFX_VFX_SettingsSpawn& effect : m_destructionEffects) {
        // The anchor can be missing if it was never set or has been destroyed; the object itself
        // then takes its place.
        const Transform& anchor = effect.spawnAnchor ? *effect.spawnAnchor : Object();
        if (effects)
            effects->PlayEffectByTagHashCode(effect.DestructPlaceVFXHashCode(), {.position = anchor.Position(),
                                                                                 .rotation = anchor.Rotation(),
                                                                                 .scale = effect.vfxScale,
                                                                                 .returnAfterPlay = true});
        if (sounds)
            sounds->PlayEffectByTagHashCode(effect.DestructPlaceSFXHashCode(), centre, {.sourceTeam = Team::Unknown});
    }
}

} // namespace game
