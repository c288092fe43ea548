#pragma once

#include "game/core/prelude.h"
#include "platform/navigation/nav_path.h"

namespace game {

/// The bots' questions to the walkable surface, over every area of it.
namespace NavMeshUtils {

/// When there is no mesh point within `maxDist`, `nearestPoint` is the source itself and the answer false.
bool TryGetNearestPoint(Vector3 sourcePosition, Vector3& nearestPoint, float maxDist);
/// Only a complete path counts; the path is cleared first, so a failure leaves none behind.
bool IsPathPossible(Vector3 sourcePosition, Vector3 targetPosition, NavPath& pathResult);
/// Whether the agent can walk right up to the target: the mesh must pass within `customDist` (or 2) of it. The answer
/// is `IsPathPossible`'s, but `path` is only cleared.
bool CheckReachableTarget(Vector3 agent, Vector3 target, NavPath& path, bool useCustomDist, float customDist);
bool IsPointOnNavmesh(Vector3 sourcePosition, float maxDist);

} // namespace NavMeshUtils

} // namespace game
