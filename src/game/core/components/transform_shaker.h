#pragma once

#include "game/core/components/transform_shaker_process.h"

namespace game {

struct ITransformShaker {
    virtual ~ITransformShaker() = default;

    /// Each answers the process that the shaker holds for that id, which lives as long as the shaker.
    virtual TransformShakerProcess& RegisterShaker(const ShakeEffectOfDamageSettings& settings) = 0;
    virtual TransformShakerProcess& RegisterShaker(const TransformShakerProcess& shaker) = 0;
    virtual void PlayShake(ShakerId id) = 0;
    virtual void StopShake(ShakerId id) = 0;
};

/// Shakes its object by the sum of the playing processes, and leaves it alone while none plays.
class TransformShaker final : public Component, public ITransformShaker {
public:
    TransformShakerProcess& RegisterShaker(const ShakeEffectOfDamageSettings& settings) override;
    TransformShakerProcess& RegisterShaker(const TransformShakerProcess& shaker) override;
    void PlayShake(ShakerId id) override;
    void StopShake(ShakerId id) override;
    /// A process of that id is registered and playing.
    bool IsShaking(ShakerId id) const {
        const std::optional<TransformShakerProcess>& slot = m_shakers.at(static_cast<std::size_t>(id));
        return slot && slot->IsActive();
    }

private:
    void OnCreate() override;
    void FrameStep() override;
    std::optional<TransformShakerProcess>& Slot(ShakerId id) { return m_shakers.at(static_cast<std::size_t>(id)); }
    TransformShakerProcess* FindOrWarn(ShakerId id, std::string_view operation);

    std::array<std::optional<TransformShakerProcess>, static_cast<std::size_t>(ShakerId::COUNT)> m_shakers;
    Vector3 m_initialPositionOffset;
    Vector3 m_initialRotationOffset;
    bool m_silentMode = false;
};

} // namespace game
