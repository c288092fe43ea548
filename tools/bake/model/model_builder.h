#pragma once

#include "platform/model/model.h"
#include "tools/bake/source/library.h"

namespace bake {

/// Builds the library's model of that name: skeleton, shapes and clips. Throws `DataError`.
Model BuildModel(const Library& library, std::string_view name);

} // namespace bake
