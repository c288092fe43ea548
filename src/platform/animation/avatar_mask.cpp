/*
 * Settles whether a bone is covered by climbing from it to the nearest listed ancestor, where
 * exclusion wins over inclusion.
 */
#include "platform/animation/avatar_mask.h"

namespace platform {

bool AvatarMask::Covers(const GameObject& bone) const {
    for (const GameObject* object = &bone; object; object = object->Parent()) {
        if (std::ranges::count(m_excluded, object->Name()) > 0)
            return false;
        if (std::ranges::count(m_included, object->Name()) > 0)
            return true;
    }
    return m_included.empty();
}

} // namespace platform
