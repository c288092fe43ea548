#pragma once

#include <optional>

#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"

namespace game {

/// The rotation of a handle that is set from Euler angles every frame, worked out again only when the angles change:
/// the recoil's kick is at rest in most frames.
class KeptEulerRotation {
public:
    platform::Quaternion Of(platform::Vector3 degrees) {
        if (!m_rotation || !platform::SameBits(degrees, m_degrees)) {
            m_degrees = degrees;
            m_rotation = platform::Quaternion::Euler(degrees);
        }
        return *m_rotation;
    }

private:
    platform::Vector3 m_degrees;
    std::optional<platform::Quaternion> m_rotation;
};

} // namespace game
