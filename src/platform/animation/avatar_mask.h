#pragma once

#include "platform/assets/asset.h"
#include "platform/scene/game_object.h"

namespace platform {

/// A part of a skeleton, such as the upper body. Each listed bone stands for itself and all below it, down to the next
/// listed one.
class AvatarMask final : public Asset {
public:
    static constexpr std::string_view k_folder = "masks";

    /// With nothing under `include`, whatever is not excluded is covered.
    bool Covers(const GameObject& bone) const;
    /// The bones that it names, whether included or excluded.
    std::span<const std::string> Included() const { return m_included; }
    std::span<const std::string> Excluded() const { return m_excluded; }

    void Describe(Fields& fields) override {
        fields.Optional("include", m_included);
        fields.Optional("exclude", m_excluded);
    }

private:
    std::vector<std::string> m_included;
    std::vector<std::string> m_excluded;
};

} // namespace platform
