/*
 * Declares the function that adds the room components to a registry.
 */
#pragma once

namespace platform {

class Registry;

void RegisterRooms(Registry& registry);

} // namespace platform
