/*
 * Reserves room for the collider look-up in advance, and between levels empties it and restarts
 * the receiver ids.
 */
#include "game/core/pools/pooled_buffers.h"

namespace game {

PooledBuffers::PooledBuffers() {
    constexpr std::size_t expectedColliders = 300;
    m_damageReceiverCache.reserve(expectedColliders);
}

void PooledBuffers::ClearBuffers() {
    m_damageReceiverCache.clear();
    m_damageReceiversCount = 0;
}

} // namespace game
