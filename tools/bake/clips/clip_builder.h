#pragma once

#include "platform/model/model.h"
#include "tools/bake/source/library.h"

namespace bake {

/// Turns a model's `clips` into tracks for its nodes. `skeleton` may be absent.
std::vector<ClipData> BuildClips(const Library& library, const Value& clips, const Model& model, const Value& skeleton);

} // namespace bake
