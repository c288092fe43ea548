#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {

/// A value over time, through keys. It holds its end values outside them, and is 0 without any.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// The curve's slope at this key. Without one it runs straight to its neighbours.
        std::optional<float> slope;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    explicit Curve(std::vector<Key> keys);

    static Curve Constant(float value) { return {{0, value}}; }
    static Curve Linear(float from, float to) { return {{0, from}, {1, to}}; }
    static Curve EaseInOut(float from, float to) { return {{0, from, 0}, {1, to, 0}}; }

    float Evaluate(float time) const;
    float Duration() const { return m_keys.empty() ? 0 : m_keys.back().time; }
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

} // namespace platform
