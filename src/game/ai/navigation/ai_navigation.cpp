#include "game/ai/navigation/ai_navigation.h"

#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_movement.h"
#include "game/world/zone/blue_zone_area.h"
#include "platform/navigation/navigation.h"

namespace game {
namespace {

constexpr float k_onMeshRadius = 0.1f;
constexpr float k_snapRadius = 50;
/// How far past the edge of a piece of surface that leads nowhere a bot walks to get down from it.
constexpr float k_stepOverTheEdge = 3;
constexpr float k_pointOfInterestReach = 1;
constexpr float k_minCornerReach = 0.01f;
constexpr float k_lookAheadDistance = 1;
constexpr double k_stuckCheckPeriod = 1;
/// A bot that moved less than half a metre in a check period is stuck.
constexpr float k_stuckSqrDistance = 0.25f;
constexpr float k_stepBack = 8;
constexpr float k_stepBackFar = 15;
constexpr float k_stepBackSearch = 4;
constexpr float k_lookAlignmentWait = 0.5f;

/// The nearest mesh point found by widening circles; none when even the widest finds nothing.
std::optional<Vector3> SearchOutwards(Vector3 position, float firstRadius) {
    constexpr float k_step = 0.2f;
    constexpr float k_limit = 15;
    const Navigation& navigation = Service<Navigation>();
    for (int step = 0;; ++step) {
        const float radius = firstRadius + k_step * static_cast<float>(step);
        if (radius >= k_limit)
            return std::nullopt;
        if (const std::optional<Vector3> found = navigation.NearestPoint(position, radius))
            return found;
    }
}

Vector3 FlatDirection(Vector3 from, Vector3 to) {
    return (to - from).Normalized();
}

} // namespace

AINavigation::AINavigation(ICharacterHandler& character, LookAlignedQuery lookIsAligned)
    : m_character(&character),
      m_movement(&character.Movement()),
      m_root(&character.Root()),
      m_lookIsAligned(std::move(lookIsAligned)),
      m_corners(Game::CoreHandle().PooledBuffers().Vectors_100.Get()),
      m_stuckCheckPosition(m_root->Position()) {
    character.InsideBlueArea.OnChangedEvent.Add(this, &AINavigation::OnInsideBlueAreaChanged);
    INavMeshUpdater::AddListenerToNavMeshUpdEvent(this, &AINavigation::RebuildPath);
}

AINavigation::~AINavigation() {
    OnDestroy();
}

void AINavigation::OnDestroy() {
    if (std::exchange(m_isDestroyed, true))
        return;
    m_cornerCount = 0;
    m_targetCorner = -1;
    m_corners.reset();
    if (m_character)
        m_character->InsideBlueArea.OnChangedEvent.RemoveAll(this);
    INavMeshUpdater::RemoveListenerFromNavMeshUpdEvent(this, &AINavigation::RebuildPath);
}

bool AINavigation::SetDestination(Vector3 newDestination, float stopDist, bool waitSight) {
    if (m_isDestroyed)
        return false;
    m_stoppingDistance = stopDist;
    Vector3 snapped;
    if (const std::optional<Vector3> found = Service<Navigation>().NearestPoint(newDestination, k_snapRadius))
        snapped = *found;
    else
        snapped = newDestination;
    if (!PlanPath(snapped))
        return false;
    m_waitForLook = waitSight;
    if (waitSight)
        m_lookAlignmentTimer = k_lookAlignmentWait;
    return true;
}

bool AINavigation::PlanPath(Vector3 destination, std::optional<Vector3> originOverride) {
    Vector3 origin = originOverride.value_or(m_root->Position());
    m_fixStuckByHeight = false;
    m_path.Clear();
    m_stuckCheckTime = -1;

    const Navigation& navigation = Service<Navigation>();
    std::optional<Vector3> wayDown;
    if (!navigation.NearestPoint(origin, k_onMeshRadius)) {
        wayDown = SearchOutwards(origin, 0.3f);
        origin = wayDown.value_or(origin);
    }
    if (!navigation.NearestPoint(destination, k_onMeshRadius))
        destination = SearchOutwards(destination, 0.1f).value_or(destination);

    if (navigation.FindPath(origin, destination, m_path) && m_path.IsComplete()) {
        TakeCorners(m_path.Corners(), destination);
        return true;
    }
    // A bot that landed on a roof or a rock stands on no surface, or on a piece of it that is cut off from the level.
    // Off the surface, near the level's, it walks straight onto it first. On a piece cut off it walks to the piece's
    // edge nearest the destination and a step on, over the edge, which brings it down. From there it is sent on.
    // Only from where it stands: a bot in the air lands before it is sent anywhere.
    const bool cutOff = m_movement->IsGrounded() && IsCutOffFromTheLevel(origin);
    if (wayDown && !cutOff && m_movement->IsGrounded()) {
        TakeCorners({&*wayDown, 1}, *wayDown);
        return true;
    }
    if (!cutOff)
        return false;
    // Between pieces that do not touch there may be no path at all, not even to the edge.
    const Vector3 start = wayDown.value_or(origin);
    const std::span<const Vector3> partial =
        m_path.Corners().empty() ? std::span<const Vector3>{&start, 1} : m_path.Corners();
    const Vector3 edge = partial.back();
    const Vector3 onwards{destination.x - edge.x, 0, destination.z - edge.z};
    const Vector3 overTheEdge = onwards.SqrLength() > 0 ? edge + onwards.Normalized() * k_stepOverTheEdge : edge;
    TakeCorners(partial, overTheEdge);
    if (m_cornerCount < static_cast<int>(m_corners->Array().size()))
        m_corners->Array()[static_cast<std::size_t>(m_cornerCount++)] = overTheEdge;
    return true;
}

/// The level's first point of interest lies on its main surface, though not always right on it.
bool AINavigation::IsCutOffFromTheLevel(Vector3 position) {
    if (!NavigationHelper::ExistsInstance() || NavigationHelper::Instance()->DefaultPoints().empty())
        return false;
    const Navigation& navigation = Service<Navigation>();
    const Vector3 point = NavigationHelper::Instance()->DefaultPoints().front()->Object().Position();
    const std::optional<Vector3> main = navigation.NearestPoint(point, k_pointOfInterestReach);
    return main && !navigation.IsReachable(position, *main);
}

void AINavigation::TakeCorners(std::span<const Vector3> corners, Vector3 destination) {
    const std::span<Vector3> store = m_corners->Array();
    m_cornerCount = static_cast<int>(std::min(corners.size(), store.size()));
    std::copy_n(corners.begin(), m_cornerCount, store.begin());
    m_destination = destination;
    m_targetCorner = 0;
}

void AINavigation::OnTick(float deltaTime) {
    m_calculatedInputMove = {};
    if (!IsFollowingPath() || IsWaitingForLook(deltaTime))
        return;
    const Vector3 position = m_root->Position();
    if (IsStuck(position) && !TryFixStuck(position))
        return;
    if (!IsFollowingPath())
        return;
    const Vector3 next = TakeNextPosition(position);
    m_calculatedInputMove = ToBodyInput(FlatDirection(position, next));
}

bool AINavigation::IsWaitingForLook(float deltaTime) {
    if (!m_waitForLook)
        return false;
    const bool aligned = m_lookIsAligned && m_lookIsAligned();
    if (aligned) {
        m_lookAlignmentTimer = 0;
        m_waitForLook = false;
        return false;
    }
    if (m_lookAlignmentTimer > 0)
        m_lookAlignmentTimer -= deltaTime;
    m_waitForLook = m_lookAlignmentTimer > 0;
    return m_waitForLook;
}

bool AINavigation::IsStuck(Vector3 position) {
    if (m_fixStuckByHeight)
        return true;
    const double now = Time::Real();
    if (m_stuckCheckTime < 0) {
        m_stuckCheckTime = now;
        return false;
    }
    if (now - m_stuckCheckTime <= k_stuckCheckPeriod)
        return false;
    m_stuckCheckTime = now;
    const Vector3 previous = std::exchange(m_stuckCheckPosition, position);
    return SqrDistance(previous, position) <= k_stuckSqrDistance;
}

bool AINavigation::TryFixStuck(Vector3 position) {
    const bool onMesh = Service<Navigation>().NearestPoint(position, k_onMeshRadius).has_value();
    if (onMesh && m_fixStuckByHeight) {
        StopMovement();
        return false;
    }
    const Vector3 back = -m_root->Forward();
    if (onMesh) {
        Vector3 target;
        TryFindNearestPoint(position + back * k_stepBack, k_stepBackSearch, target);
        if (!BlueZoneArea::PointIsInside(target)) {
            target = NavigationHelper::GetRandomPointOfInterest(position);
            if (SqrDistance(target, position) < 1e-10f) {
                StopMovement();
                return false;
            }
        }
        if (PlanPath(target))
            return true;
        StopMovement();
        return false;
    }

    // On a built piece or some other obstacle: back down onto the mesh first, then on away from it.
    const Navigation& navigation = Service<Navigation>();
    const Vector3 nearBack = position + back * k_stepBack;
    const Vector3 farBack = position + back * k_stepBackFar;
    const Vector3 origin = navigation.NearestPoint(nearBack, k_snapRadius).value_or(nearBack);
    const Vector3 destination = navigation.NearestPoint(farBack, k_snapRadius).value_or(farBack);
    if (PlanPath(destination, origin)) {
        m_fixStuckByHeight = true;
        return true;
    }
    StopMovement();
    return false;
}

Vector3 AINavigation::TakeNextPosition(Vector3 position) {
    const std::span<const Vector3> corners = Corners();
    while (true) {
        const Vector3 corner = corners[static_cast<std::size_t>(m_targetCorner)];
        const Vector3 target{corner.x, position.y, corner.z};
        if (m_latestDistance == k_unset)
            m_latestDistance = Distance(position, target) + k_minCornerReach;
        const bool isLast = m_targetCorner == m_cornerCount - 1;
        const float threshold = std::max(isLast ? m_stoppingDistance : k_minCornerReach, k_minCornerReach);

        float distance = Distance(position, target);
        bool advance = false;
        if (distance <= k_lookAheadDistance) {
            // Close by, judge by where this frame's step would take the bot, which may already be past the corner.
            const Vector3 towards = FlatDirection(position, m_nextPosition);
            const Vector3 predicted = m_movement->CalculateNextPositionFromInputVector(ToBodyInput(towards));
            if (Dot(towards, FlatDirection(position, predicted)) < 0)
                advance = true;
            else
                distance = Distance(predicted, target);
        }
        if (!advance && distance > threshold && distance != 0 && distance < m_latestDistance) {
            m_latestDistance = distance;
            return target;
        }

        m_latestDistance = k_unset;
        if (++m_targetCorner >= m_cornerCount) {
            StopMovement();
            return position;
        }
        m_nextPosition = corners[static_cast<std::size_t>(m_targetCorner)];
    }
}

Vector2 AINavigation::ToBodyInput(Vector3 direction) const {
    const Vector2 input{Dot(direction, m_root->Right()), Dot(direction, m_root->Forward())};
    return input.Normalized();
}

void AINavigation::StopMovement() {
    m_path.Clear();
    m_fixStuckByHeight = false;
    m_latestDistance = k_unset;
    m_targetCorner = -1;
    m_stuckCheckTime = -1;
}

bool AINavigation::TryFindNearestPoint(Vector3 originPos, float searchRange, Vector3& outFoundPosition) {
    outFoundPosition = originPos;
    const std::optional<Vector3> found =
        Service<Navigation>().NearestPoint(GetRandPos(originPos, searchRange), k_snapRadius);
    if (found)
        outFoundPosition = *found;
    return found.has_value();
}

Vector3 AINavigation::GetRandPos(Vector3 originPos, float searchRange) {
    const Vector3 offset = InsideUnitSphere(Rng()) * searchRange;
    return originPos + Vector3{offset.x, 0, offset.z};
}

void AINavigation::OnInsideBlueAreaChanged(const bool& inside) {
    constexpr float k_stopDistance = 0.1f;
    if (!inside)
        SetDestination(NavigationHelper::GetRandomPointOfInterest(m_root->Position()), k_stopDistance, false);
}

void AINavigation::RebuildPath() {
    if (IsFollowingPath())
        StopMovement();
}

} // namespace game
