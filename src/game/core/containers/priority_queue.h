#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace game {

/// Hands out the item of the lowest priority value, the earliest among equals. It searches on each take: for short
/// queues.
template <typename T>
class PriorityQueue {
public:
    void Enqueue(T item, float priorityValue) {
        m_items.push_back(std::move(item));
        m_priorities.push_back(priorityValue);
    }

    const T& Peek() const { return m_items.at(GetBestPriorityIndex()); }

    T Dequeue() {
        const std::ptrdiff_t index = GetBestPriorityIndex();
        T item = std::move(m_items.at(index));
        RemoveAt(index);
        return item;
    }

    /// Removes the first match, if there is one.
    void Remove(const T& item) {
        if (const auto found = std::ranges::find(m_items, item); found != m_items.end())
            RemoveAt(found - m_items.begin());
    }

    void Clear() { *this = {}; }
    int Count() const { return static_cast<int>(m_items.size()); }

    // In the order of arrival.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::ptrdiff_t GetBestPriorityIndex() const {
        return std::ranges::min_element(m_priorities) - m_priorities.begin();
    }

    void RemoveAt(std::ptrdiff_t index) {
        m_items.erase(m_items.begin() + index);
        m_priorities.erase(m_priorities.begin() + index);
    }

    std::vector<T> m_items;
    std::vector<float> m_priorities;
};

} // namespace game
