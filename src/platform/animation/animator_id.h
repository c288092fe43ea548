#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The hashed name of a state or parameter. Keep one as a constant, or pass the name itself.
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    constexpr AnimatorId(std::string_view name) : m_hash(k_fnvOffset) {
        for (const char letter : name)
            m_hash = (m_hash ^ static_cast<unsigned char>(letter)) * k_fnvPrime;
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    constexpr AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    constexpr bool operator==(const AnimatorId&) const = default;
    constexpr uint32_t Hash() const { return m_hash; }

private:
    static constexpr uint32_t k_fnvOffset = 2166136261u;
    static constexpr uint32_t k_fnvPrime = 16777619u;

    uint32_t m_hash = 0;
};

} // namespace platform
