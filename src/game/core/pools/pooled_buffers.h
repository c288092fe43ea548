#pragma once

#include "game/core/pools/array_pool.h"
#include "platform/physics/physics.h"

namespace game {

class IDamageReceiver;

/// The buffers and look-ups that the match's code shares.
class PooledBuffers {
public:
    ArrayPool<Vector3> Vectors_100{20, 100};
    ArrayPool<Collider*> Colliders_30{25, 30};
    ArrayPool<Collider*> Colliders_10{45, 10};
    ArrayPool<Collider*> Colliders_2{40, 2};
    ArrayPool<RaycastHit> Hits_50{40, 50};
    ArrayPool<RaycastHit> Hits_20{20, 20};
    ArrayPool<RaycastHit> Hits_10{20, 10};
    ArrayPool<RaycastHit> Hits_2{20, 2};

    PooledBuffers();

    /// From 1 on in each level; it wraps.
    std::int16_t RequestSimpleDamageReceiverId() { return static_cast<std::int16_t>(++m_damageReceiversCount); }

    /// The receiver on the collider's own object, or null. Each collider is looked up once a level.
    template <std::same_as<IDamageReceiver> Receiver = IDamageReceiver>
    Receiver* GetCachedDamageReceiverByCollider(const Collider& collider) {
        const auto [entry, isNew] = m_damageReceiverCache.try_emplace(collider.GetLife());
        if (isNew)
            entry->second = collider.Object().Find<Receiver>();
        return entry->second;
    }

    /// After a level is unloaded.
    void ClearBuffers();

private:
    std::uint16_t m_damageReceiversCount = 0;
    std::unordered_map<Life, Ref<IDamageReceiver>> m_damageReceiverCache;
};

} // namespace game
