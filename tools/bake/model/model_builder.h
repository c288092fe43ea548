#pragma once

#include "platform/model/model.h"
#include "tools/bake/source/library.h"

namespace bake {

/// The name under which a model's simpler form is baked.
std::string SimplerName(std::string_view name);

/// Builds the library's model of that name: skeleton, shapes and clips. Throws `DataError`.
Model BuildModel(const Library& library, std::string_view name);
/// Builds the simpler form of a model that asks for one with `simpler`: the same nodes and skin, with fewer sides,
/// bands and cells, and without clips. Throws `DataError`.
Model BuildSimplerModel(const Library& library, std::string_view name);

} // namespace bake
