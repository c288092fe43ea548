/*
 * Declares the physics registration entry point, needing only a forward-declared Registry.
 */
#pragma once

namespace platform {

class Registry;

void RegisterPhysics(Registry& registry);

} // namespace platform
