#pragma once

#include "platform/scene/template.h"

namespace platform {

/// Makes whole trees of objects. Each comes back held, so that no step runs until it is complete and released.
class ObjectBuilder {
public:
    /// From an expanded definition. Throws `DataError`, and then leaves nothing behind.
    static GameObject& Build(std::string name, Node definition);
    static GameObject& Clone(const GameObject& original);
    static GameObject& Release(GameObject& held, const Placement& placement);

private:
    static GameObject& CreateHeld(std::string name);
};

} // namespace platform
