#pragma once

#include <functional>
#include <memory>

#include "game/core/prelude.h"

namespace game {

/// A pool of reusable objects. Whoever takes one owns it until it is given back.
template <typename T>
class ObjectPoolExtended {
public:
    struct Options {
        std::function<std::unique_ptr<T>()> createFunc;
        std::function<void(T&)> actionOnGet;
        std::function<void(T&)> actionOnRelease;
        std::function<void(T&)> actionOnDestroy;
        int defaultCapacity = 10;
        /// The most free elements that are kept.
        int maxSize = 10000;
    };

    /// Gives its element back when it goes; if the pool has gone first, the element is just freed.
    struct Return {
        Life poolLife;
        ObjectPoolExtended* pool = nullptr;

        void operator()(T* element) const {
            std::unique_ptr<T> owned(element);
            if (poolLife.IsAlive())
                pool->Release(std::move(owned));
        }
    };
    using Lease = std::unique_ptr<T, Return>;

    explicit ObjectPoolExtended(Options options) : m_options(std::move(options)) {
        if (!m_options.createFunc)
            throw std::invalid_argument("createFunc");
        if (m_options.maxSize <= 0)
            throw std::invalid_argument("Max Size must be greater than 0");
        m_free.reserve(static_cast<std::size_t>(std::max(m_options.defaultCapacity, 0)));
    }

    ObjectPoolExtended(const ObjectPoolExtended&) = delete;
    ObjectPoolExtended& operator=(const ObjectPoolExtended&) = delete;

    /// The element given back last, or a new one.
    std::unique_ptr<T> Get() {
        std::unique_ptr<T> element;
        if (m_free.empty()) {
            element = m_options.createFunc();
            ++m_countAll;
        } else {
            element = std::move(m_free.back());
            m_free.pop_back();
        }
        Run(m_options.actionOnGet, *element);
        return element;
    }

    Lease GetLeased() { return Lease(Get().release(), Return{m_life.GetLife(), this}); }

    void Release(std::unique_ptr<T> element) {
        Run(m_options.actionOnRelease, *element);
        if (CountInactive() < m_options.maxSize) {
            m_free.push_back(std::move(element));
        } else {
            --m_countAll;
            Run(m_options.actionOnDestroy, *element);
        }
    }

    /// Makes sure that `count` elements are free.
    void Warmup(int count) {
        std::vector<std::unique_ptr<T>> taken;
        while (std::ssize(taken) < count)
            taken.push_back(Get());
        for (std::unique_ptr<T>& element : taken)
            Release(std::move(element));
    }

    /// Runs the give-back action again on the free elements; those that are out are not touched.
    void ReleaseAll() {
        for (const std::unique_ptr<T>& element : m_free)
            Run(m_options.actionOnRelease, *element);
    }

    void Clear() {
        for (const std::unique_ptr<T>& element : std::exchange(m_free, {}))
            Run(m_options.actionOnDestroy, *element);
        m_countAll = 0;
    }

    int CountAll() const { return m_countAll; }
    int CountInactive() const { return static_cast<int>(m_free.size()); }
    int CountActive() const { return m_countAll - CountInactive(); }

private:
    static void Run(const std::function<void(T&)>& action, T& element) {
        if (action)
            action(element);
    }

    Options m_options;
    std::vector<std::unique_ptr<T>> m_free;
    int m_countAll = 0;
    Tracked m_life;
};

} // namespace game
