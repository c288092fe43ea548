#pragma once

#include "game/core/prelude.h"

namespace game {

/// Equality as observable values see it: NaN is the same as NaN.
template <typename T>
bool IsSameValue(const T& a, const T& b) {
    if constexpr (std::floating_point<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

/// A value that raises its event when, and only when, it changes. Its JSON form is {"m_value": ...}.
template <typename T>
class ObservableValue {
public:
    /// Answers whether two values count as the same.
    using Comparer = bool (*)(const T& held, const T& offered);

    ObservableValue() = default;
    explicit ObservableValue(T value, Comparer comparer = nullptr) : m_value(std::move(value)), m_comparer(comparer) {}

    const T& Value() const { return m_value; }

    void Set(T value) { SetValue(std::move(value), true); }

    /// Unlike `Set`, this is silent unless asked otherwise.
    void SetValue(T value, bool tryCallOnChangedEvent = false) {
        if (m_comparer ? m_comparer(m_value, value) : IsSameValue(m_value, value))
            return;
        m_value = value;
        if (tryCallOnChangedEvent)
            OnChangedEvent(value);
    }

    void ClearListeners() { OnChangedEvent.Clear(); }

    void Describe(Fields& fields) { fields.Optional("m_value", m_value); }

    /// Listening does not change the value, so it is open to those who may only read.
    mutable Event<const T&> OnChangedEvent;

private:
    T m_value{};
    Comparer m_comparer = nullptr;
};

} // namespace game
