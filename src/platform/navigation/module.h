/*
 * Declares the navigation module's registration, which needs Registry only by name.
 */
#pragma once

namespace platform {

class Registry;

void RegisterNavigation(Registry& registry);

} // namespace platform
