#pragma once

#include "game/core/pools/object_pool_extended.h"

namespace game {

/// A buffer for a query's results.
template <typename T>
class PooledArray {
public:
    explicit PooledArray(int capacity) : m_array(static_cast<std::size_t>(capacity)) {}

    std::span<T> Array() { return m_array; }
    int Capacity() const { return static_cast<int>(m_array.size()); }
    bool Contains(const T& item) const { return std::ranges::find(m_array, item) != m_array.end(); }

    /// Puts a new item into the first slot that holds no object, or grows by one. False if it was there already.
    bool Add(const T& item) {
        if (Contains(item))
            return false;
        const auto slot = std::is_pointer_v<T> ? std::ranges::find(m_array, T{}) : m_array.end();
        if (slot != m_array.end())
            *slot = item;
        else
            m_array.push_back(item);
        return true;
    }

    void Release() { std::ranges::fill(m_array, T{}); }

private:
    std::vector<T> m_array;
};

/// Buffers of one size, made in advance so that queries allocate nothing.
template <typename T>
class ArrayPool {
public:
    /// Goes back to the pool, cleared, when it is destroyed or reset.
    using Lease = typename ObjectPoolExtended<PooledArray<T>>::Lease;

    ArrayPool(int poolCapacity, int arrayCapacity)
        : m_pool({.createFunc = [=] { return std::make_unique<PooledArray<T>>(arrayCapacity); },
                  .actionOnRelease = &PooledArray<T>::Release,
                  .defaultCapacity = poolCapacity}) {
        m_pool.Warmup(poolCapacity);
    }

    Lease Get() { return m_pool.GetLeased(); }
    int CountAll() const { return m_pool.CountAll(); }

private:
    ObjectPoolExtended<PooledArray<T>> m_pool;
};

} // namespace game
