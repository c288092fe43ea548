/*
 * Adds the navigation surface component to a registry, so that it knows NavMeshSurface.
 */
#include "platform/navigation/module.h"

#include "platform/assets/registry.h"
#include "platform/navigation/navigation.h"

namespace platform {

void RegisterNavigation(Registry& registry) {
    registry.AddComponents<NavMeshSurface>();
}

} // namespace platform
