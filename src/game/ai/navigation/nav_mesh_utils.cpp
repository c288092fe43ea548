/*
 * Passes walkability questions on to the navigation service and turns its optional points and path
 * states into plain yes or no answers, keeping nothing between calls.
 */
#include "game/ai/navigation/nav_mesh_utils.h"

#include "platform/navigation/navigation.h"

namespace game::NavMeshUtils {

bool TryGetNearestPoint(Vector3 sourcePosition, Vector3& nearestPoint, float maxDist) {
    const std::optional<Vector3> found = Service<Navigation>().NearestPoint(sourcePosition, maxDist);
    nearestPoint = found.value_or(sourcePosition);
    return found.has_value();
}

bool IsPathPossible(Vector3 sourcePosition, Vector3 targetPosition, NavPath& pathResult) {
    pathResult.Clear();
    return Service<Navigation>().FindPath(sourcePosition, targetPosition, pathResult) && pathResult.IsComplete();
}

// Its askers want only the answer, so the mesh's regions give it without a search.
bool CheckReachableTarget(Vector3 agent, Vector3 target, NavPath& path, bool useCustomDist, float customDist) {
    constexpr float k_defaultReach = 2;
    path.Clear();
    // The target is tested before the agent: with the custom distance off, one that has no mesh
    // within 2 is refused without asking about reachability at all.
    if (!IsPointOnNavmesh(target, useCustomDist ? customDist : k_defaultReach))
        return false;
    return Service<Navigation>().IsReachable(agent, target);
}

bool IsPointOnNavmesh(Vector3 sourcePosition, float maxDist) {
    return Service<Navigation>().NearestPoint(sourcePosition, maxDist).has_value();
}

} // namespace game::NavMeshUtils
