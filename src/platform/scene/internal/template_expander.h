#pragma once

#include "platform/assets/assets.h"

namespace platform {

/// Flattens an object's definition: nested templates are pulled in, parameters and theme constants are filled in and
/// overrides are applied. What remains is properties, components and a map of `children`.
Node ExpandTemplate(const Node& definition, Assets& assets);

/// A key without the `#label` that tells apart siblings of one name, or components of one class.
std::string_view WithoutLabel(std::string_view key);

} // namespace platform
