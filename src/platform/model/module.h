/*
 * Declares the call that makes models known to a registry.
 */
#pragma once

namespace platform {

class Registry;

void RegisterModel(Registry& registry);

} // namespace platform
