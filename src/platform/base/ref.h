#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace platform {

/// Tells whether one particular `Tracked` object still exists. The default one never does.
class Life {
public:
    Life() = default;

    bool IsAlive() const { return m_slot && m_slot->generation == m_generation; }
    /// False for the default one, which watches nothing.
    bool IsSet() const { return m_slot != nullptr; }
    /// True once the watched object is gone; the default one never ends.
    bool HasEnded() const { return m_slot && m_slot->generation != m_generation; }
    class Tracked* Target() const { return IsAlive() ? m_slot->target : nullptr; }

    bool operator==(const Life&) const = default;
    std::size_t Hash() const { return std::hash<const void*>{}(m_slot) ^ m_generation; }

private:
    friend class Tracked;

    /// Slots are reused but never freed, so a stale `Life` can always look at its own.
    struct Slot {
        std::uint64_t generation = 0;
        union {
            Tracked* target;
            Slot* nextFree;
        };
    };

    explicit Life(Slot& slot) : m_slot(&slot), m_generation(slot.generation) {}

    Slot* m_slot = nullptr;
    std::uint64_t m_generation = 0;
};

/// The base of whatever a `Ref` can point to, and of whatever owns event handlers, sequences or tasks. A copy is a new
/// object. Main thread only.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { EndLife(); }

    Life GetLife() const { return m_life; }

protected:
    /// Makes every reference read null ahead of the destructor.
    void EndLife();

private:
    static Life::Slot*& FreeSlots();

    Life m_life;
};

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowNotTracked();

/// The life of a tracked object, which may be seen through one of its interfaces.
template <typename T>
Life LifeOf(const T* object) {
    if constexpr (std::derived_from<T, Tracked>) {
        return object ? object->GetLife() : Life();
    } else {
        const auto* tracked = dynamic_cast<const Tracked*>(object);
        if (object && !tracked)
            ThrowNotTracked();
        return tracked ? tracked->GetLife() : Life();
    }
}

/// A pointer that reads null once its target is destroyed. `T` is a `Tracked` class or an interface of one.
/// Dereferencing a null one throws, which ends only the running step.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : m_target(target), m_life(LifeOf(target)) {}
    template <typename U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_target(other.Get()), m_life(other.GetLife()) {}

    T* Get() const { return m_life.IsAlive() ? m_target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }

    T& operator*() const {
        if (!m_life.IsAlive())
            ThrowNullReference();
        return *m_target;
    }

    /// Unlike the pointer, this stays the same after the target is gone, so it can key a map.
    Life GetLife() const { return m_life; }

private:
    T* m_target = nullptr;
    Life m_life;
};

} // namespace platform

template <>
struct std::hash<platform::Life> {
    std::size_t operator()(const platform::Life& life) const { return life.Hash(); }
};
