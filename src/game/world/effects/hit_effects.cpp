/*
 * Plays what a shot leaves behind: particles, bullet holes and tracers, drawn from pools that
 * presets name. Particles and holes are looked up by the stable hash of a surface tag, tracers by
 * their type; each manager builds its index on creation, and an unknown key simply plays nothing.
 * PlayHitEffect ties a hit together by passing one surface hash to the hole, sound and particle
 * managers in turn.
 */
#include "game/world/api/hit_effects.h"

#include "game/app/api/sfx_manager.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/pooled_effects.h"
#include "game/match/shortcuts.h"
#include "platform/physics/collider.h"
#include "platform/render/effects/particle_system.h"

namespace game {
namespace {

// Keeps the hole just off the surface, since two faces in the same plane would flicker.
constexpr float k_holeLift = 0.001f;

/// Of two presets with one tag, the later wins.
template <typename Preset>
std::unordered_map<int32_t, const Preset*> IndexByTag(const std::vector<Preset>& presets) {
    // The index holds pointers into the preset list, so that list must not grow, shrink or be
    // replaced while the index is in use.
    std::unordered_map<int32_t, const Preset*> index;
    for (const Preset& preset : presets)
        for (const std::string& tag : preset.tags)
            index[StringStableHash::ComputeStableHash(tag)] = &preset;
    return index;
}

// Variants count from zero. With three of them, 2 picks the last, while 3, -1, no variant or an
// empty slot falls back to the effect's main pool.
GameObjectPool& PoolOf(const VisualEffect& effect, std::optional<int> variant) {
    const auto& variants = effect.effectPoolsVariants;
    const bool exists = variant && *variant >= 0 && *variant < std::ssize(variants) && variants[*variant];
    return exists ? *variants[*variant] : *effect.effectPool;
}

} // namespace

void LevelEffects::ReleaseAllAtUnload() {
    // Outside a running mode there is no unload event to listen to, so nothing is subscribed.
    if (RunningMode())
        Runner().OnGameModeLevelUnloadStartEvent.Add(this, &LevelEffects::ReleaseAll);
}

void VisualEffect::Describe(Fields& fields) {
    fields.Required("tags", tags);
    fields.Optional("onlyDeactivateAfterPlayed", onlyDeactivateAfterPlayed);
    fields.Optional("useReceivedRotation", useReceivedRotation);
    fields.Required("effectPool", effectPool);
    fields.Optional("effectPoolsVariants", effectPoolsVariants);
}

void VFXManager::Describe(Fields& fields) {
    fields.Optional("effects", m_effects);
}

void VFXManager::OnCreate() {
    // The index is filled only when TryBecome succeeds. Otherwise it stays empty and every lookup
    // ends without an effect.
    if (TryBecome(Instance(), !m_effects.empty()))
        m_effectByTag = IndexByTag(m_effects);
}

void VFXManager::ReleaseAll() {
    for (const VisualEffect& effect : m_effects)
        effect.effectPool->ReleaseAll();
}

// Returns null for an unknown tag or when the pool yields no object. With returnAfterPlay the
// result is only good while the effect lives, because ReturnAfterPlay then switches the object off
// or destroys it.
ParticleSystem* VFXManager::PlayEffectByTagHashCode(int32_t tagHash, const EffectRequest& request) {
    const auto found = m_effectByTag.find(tagHash);
    if (found == m_effectByTag.end())
        return nullptr;
    const VisualEffect& effect = *found->second;
    GameObjectPool& pool = PoolOf(effect, request.variantId);
    auto* particles = pool.Get<ParticleSystem>();
    if (!particles)
        return nullptr;

    GameObject& object = particles->Object();
    object.SetLocalScale(request.scale);
    // An effect that ignores the received rotation keeps whatever rotation its object already has.
    object.SetPose(request.position, effect.useReceivedRotation ? request.rotation : object.Rotation());
    if (request.parent)
        object.SetParent(request.parent);
    particles->Play();
    if (request.returnAfterPlay)
        Start(ReturnAfterPlay(particles, &pool, effect.onlyDeactivateAfterPlayed));
    return particles;
}

Sequence VFXManager::ReturnAfterPlay(Ref<ParticleSystem> particles, Ref<GameObjectPool> pool, bool onlyDeactivate) {
    // Both references are tracked, as the effect may be destroyed in mid-play, for instance along
    // with the parent it was attached to. The loop then ends and neither branch below runs.
    while (particles && particles->IsAlive())
        co_await NextFrame();
    if (particles && onlyDeactivate) {
        particles->Object().SetActive(false);
        // The request may have hung the effect under another object. Moving it back under the pool
        // keeps it from being destroyed with that object.
        particles->Object().SetParent(&pool->Object());
    } else if (particles) {
        particles->Object().Destroy();
    }
}

void BulletHolePresset::Describe(Fields& fields) {
    fields.Required("tags", tags);
    fields.Optional("scale", scale);
    fields.Required("holesPool", holesPool);
}

void BulletHolesManager::Describe(Fields& fields) {
    fields.Optional("holes", m_holes);
}

void BulletHolesManager::OnCreate() {
    if (TryBecome(Instance(), !m_holes.empty()))
        m_holeByTag = IndexByTag(m_holes);
}

void BulletHolesManager::ReleaseAll() {
    for (const BulletHolePresset& hole : m_holes)
        hole.holesPool->ReleaseAll();
}

void BulletHolesManager::SpawnHoleByTagHashCode(int32_t tagHash, Vector3 position, Vector3 normal,
                                                const Collider* hitCollider) {
    const auto found = m_holeByTag.find(tagHash);
    // A hole is bound to the object it was shot into, so a hit without a collider leaves none.
    if (!hitCollider || found == m_holeByTag.end())
        return;
    // The hole faces along the surface normal and is lifted the same way: on a floor at height 0
    // it sits at 0.001.
    if (auto* hole = found->second->holesPool->Get<PooledBulletHole>())
        hole->Bind(hitCollider->Object(), position + normal * k_holeLift, Quaternion::LookRotation(normal),
                   Vector3::One() * found->second->scale);
}

void BulletTracerPresset::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Optional("speedReachedToTargetPoint", speedReachedToTargetPoint);
    fields.Required("tracersPool", tracersPool);
}

void BulletTracersManager::Describe(Fields& fields) {
    fields.Optional("tracers", m_tracers);
}

void BulletTracersManager::OnCreate() {
    // Of two presets with one type, the later replaces the earlier.
    if (TryBecome(Instance(), !m_tracers.empty()))
        for (const BulletTracerPresset& tracer : m_tracers)
            m_tracerByType[tracer.type] = &tracer;
}

void BulletTracersManager::ReleaseAll() {
    for (const BulletTracerPresset& tracer : m_tracers)
        tracer.tracersPool->ReleaseAll();
}

void BulletTracersManager::SpawnTracerByType(BulletTracerType type, Vector3 origin, Vector3 target) {
    const auto found = m_tracerByType.find(type);
    if (found == m_tracerByType.end())
        return;
    if (auto* tracer = found->second->tracersPool->Get<PooledTrailRenderer>())
        tracer->Bind(origin, target, found->second->speedReachedToTargetPoint);
}

// Each manager may be absent without stopping the others. A hit without a collider still gets its
// sound and particles, and one without a source gets a default sound origin.
void PlayHitEffect(const WeaponHit& hit, const Collider* hitCollider) {
    const int32_t surface = hit.colliderTagHashCode;
    if (BulletHolesManager* holes = BulletHolesManager::Instance())
        holes->SpawnHoleByTagHashCode(surface, hit.point, hit.normal, hitCollider);
    if (SFXManager* sounds = SFXManager::Instance())
        sounds->PlayEffectByTagHashCode(surface, hit.point,
                                        hit.source ? SoundOrigin{hit.source->id, hit.source->team} : SoundOrigin{});
    if (VFXManager* effects = VFXManager::Instance())
        effects->PlayEffectByTagHashCode(
            surface,
            {.position = hit.point, .rotation = Quaternion::LookRotation(hit.normal), .returnAfterPlay = true});
}

} // namespace game
