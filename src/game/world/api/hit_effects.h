#pragma once

// The level's pooled effects. They are found by a key, so that a network message can name one with a byte.

#include "game/core/pools/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/world/api/damage_receiver.h"

namespace platform {
class Collider;
class ParticleSystem;
} // namespace platform

namespace game {

/// What the three managers share: each serves its level alone, and takes its effects back when the level unloads.
class LevelEffects : public Component {
protected:
    /// False, and the object goes, when the level has such a manager already or this one has nothing to show.
    template <typename Manager>
    bool TryBecome(Ref<Manager>& instance, bool hasPresets) {
        if (instance || !hasPresets) {
            Object().Destroy();
            return false;
        }
        instance = static_cast<Manager*>(this);
        ReleaseAllAtUnload();
        return true;
    }

private:
    virtual void ReleaseAll() = 0;
    void ReleaseAllAtUnload();
};

struct VisualEffect {
    std::vector<std::string> tags;
    /// Otherwise an instance that has played is destroyed.
    bool onlyDeactivateAfterPlayed = false;
    bool useReceivedRotation = true;
    Ref<GameObjectPool> effectPool;
    std::vector<Ref<GameObjectPool>> effectPoolsVariants;

    void Describe(Fields& fields);
};

struct EffectRequest {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    /// For it to follow.
    Transform* parent = nullptr;
    std::optional<int> variantId;
    /// For an effect that does not switch itself off.
    bool returnAfterPlay = false;
};

/// Particle effects, by the stable hash of a tag.
class VFXManager final : public LevelEffects {
public:
    static Ref<VFXManager>& Instance() { return Singleton<VFXManager>::Get(); }

    /// Null for an unknown tag.
    ParticleSystem* PlayEffectByTagHashCode(int32_t tagHash, const EffectRequest& request);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ReleaseAll() override;
    Sequence ReturnAfterPlay(Ref<ParticleSystem> particles, Ref<GameObjectPool> pool, bool onlyDeactivate);

    std::vector<VisualEffect> m_effects;
    std::unordered_map<int32_t, const VisualEffect*> m_effectByTag;
};

struct BulletHolePresset {
    std::vector<std::string> tags;
    float scale = 1;
    Ref<GameObjectPool> holesPool;

    void Describe(Fields& fields);
};

/// Bullet holes, by the stable hash of the surface's tag.
class BulletHolesManager final : public LevelEffects {
public:
    static Ref<BulletHolesManager>& Instance() { return Singleton<BulletHolesManager>::Get(); }

    void SpawnHoleByTagHashCode(int32_t tagHash, Vector3 position, Vector3 normal, const Collider* hitCollider);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ReleaseAll() override;

    std::vector<BulletHolePresset> m_holes;
    std::unordered_map<int32_t, const BulletHolePresset*> m_holeByTag;
};

enum class BulletTracerType : uint8_t { Firearm, Electro, ElectroLegend };
ENUM_NAMES(BulletTracerType, Firearm, Electro, ElectroLegend);

struct BulletTracerPresset {
    BulletTracerType type = BulletTracerType::Firearm;
    float speedReachedToTargetPoint = 100;
    Ref<GameObjectPool> tracersPool;

    void Describe(Fields& fields);
};

class BulletTracersManager final : public LevelEffects {
public:
    static Ref<BulletTracersManager>& Instance() { return Singleton<BulletTracersManager>::Get(); }

    void SpawnTracerByType(BulletTracerType type, Vector3 origin, Vector3 target);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ReleaseAll() override;

    std::vector<BulletTracerPresset> m_tracers;
    std::unordered_map<BulletTracerType, const BulletTracerPresset*> m_tracerByType;
};

/// The hole, the sound and the particles of a hit on a surface, as far as the level has managers for them.
void PlayHitEffect(const WeaponHit& hit, const Collider* hitCollider);

} // namespace game
