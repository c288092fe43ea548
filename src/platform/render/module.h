#pragma once

namespace platform {

class Registry;

/// Needs `RegisterModel` too.
void RegisterRender(Registry& registry);

} // namespace platform
