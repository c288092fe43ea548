/*
 * Declares the one call that registers the interface with a registry.
 */
#pragma once

namespace platform {

class Registry;

void RegisterUi(Registry& registry);

} // namespace platform
