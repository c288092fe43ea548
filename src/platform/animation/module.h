/*
 * Lets a caller register the animation classes without including their headers.
 */
#pragma once

namespace platform {

class Registry;

void RegisterAnimation(Registry& registry);

} // namespace platform
