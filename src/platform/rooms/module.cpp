/*
 * Makes the two room components, NetworkView and TransformSync, known to a registry.
 */
#include "platform/rooms/module.h"

#include "platform/assets/registry.h"
#include "platform/rooms/transform_sync.h"

namespace platform {

void RegisterRooms(Registry& registry) {
    registry.AddComponents<NetworkView, TransformSync>();
}

} // namespace platform
