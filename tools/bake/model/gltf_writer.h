#pragma once

#include <string>

#include "platform/model/model.h"

namespace bake {

/// The bytes of a binary glTF 2.0 file that loads as this model. Each mesh is named for its node.
std::string WriteGlb(const platform::Model& model);

} // namespace bake
