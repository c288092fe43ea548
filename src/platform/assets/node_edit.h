#pragma once

#include "platform/base/node.h"

namespace platform {

/// Lays `overrides` over `base`: maps merge member by member, and anything else replaces.
void MergeNodes(Node& base, const Node& overrides);
/// The same, taking what `overrides` holds rather than copying it.
void MergeNodes(Node& base, Node&& overrides);

/// Replaces each text `$name` or `$name.member` whose name is a key of `values`; other texts stay.
void SubstituteNames(Node& node, const Node& values);

/// Fails on a `$name` that is still there, and turns a leading `$$` into `$`.
void RefuseUnknownNames(Node& node);

} // namespace platform
