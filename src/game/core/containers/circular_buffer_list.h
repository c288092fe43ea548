#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace game {

/// The most recent items, up to a fixed number.
template <typename T>
class CircularBufferList {
public:
    explicit CircularBufferList(int capacity = 0) : m_capacity(capacity) { m_buffer.reserve(capacity); }

    /// Overwrites the oldest when full. Without any capacity, nothing is kept.
    void Enqueue(T item) {
        ++m_enqueueCounter;
        if (m_capacity == 0)
            return;
        if (IsFull())
            m_buffer[m_head] = std::move(item);
        else
            m_buffer.push_back(std::move(item));
        m_head = (m_head + 1) % m_capacity;
    }

    bool ExistsInLast(int count, const T& item) const {
        for (int age = 0; age < std::min(count, Count()); ++age)
            if (m_buffer[(m_head - 1 - age + Count()) % Count()] == item)
                return true;
        return false;
    }

    void Clear() {
        m_buffer.clear();
        m_head = 0;
    }

    /// In the order of storage, not of age.
    std::span<const T> GetElements() const { return m_buffer; }
    int Count() const { return static_cast<int>(m_buffer.size()); }
    bool IsFull() const { return Count() == m_capacity; }
    int EnqueueCounter() const { return m_enqueueCounter; }

private:
    std::vector<T> m_buffer;
    int m_capacity;
    int m_head = 0;
    int m_enqueueCounter = 0;
};

} // namespace game
