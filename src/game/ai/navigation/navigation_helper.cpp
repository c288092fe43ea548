/*
 * Keeps lists of the level's markers and turns them into places where bots can walk. Markers add
 * themselves on start and leave on destruction, held both in the list of all and in the list of
 * their type. A frame after enabling, the landing targets are put in an order derived from the
 * room's seed, and the lookup by character id indexes that order. Random destinations go through a
 * mesh search that falls back to the zone's centre when a point lies outside.
 */
#include "game/ai/navigation/navigation_helper.h"

#include "game/core/extensions/extension_array.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/multiplayer/shortcuts.h"
#include "game/world/zone/blue_zone_area.h"
#include "platform/navigation/navigation.h"

namespace game {
namespace {

constexpr float k_meshSearchRadius = 50;
/// Of the zone's radius, around its centre, where a bot is sent when nothing else lies inside.
constexpr float k_zoneCentreShare = 0.6f;

// Compares the held pointers, so a marker registered twice still has one entry and no double
// chance of being picked.
template <typename Points>
void AddOnce(Points& points, PointOfInterest* point) {
    if (std::ranges::find(points, point, [](const auto& held) { return held.Get(); }) == points.end())
        points.emplace_back(point);
}

template <typename Points>
void RemoveFrom(Points& points, const PointOfInterest* point) {
    std::erase_if(points, [point](const auto& held) { return held.Get() == point; });
}

// The zone's centre seen from above, at the height of the position given, so that the mesh search
// starts from that level.
Vector3 ZoneCentreAt(Vector3 height) {
    const Vector3 centre = BlueZoneArea::OriginArea();
    return {centre.x, height.y, centre.z};
}

} // namespace

void PointOfInterest::Describe(Fields& fields) {
    fields.Optional("randomOffsetRange", m_randomOffsetRange);
    fields.Optional("pointType", m_pointType);
    fields.Optional("isFarthestPoint", m_isFarthestPoint);
}

void PointOfInterest::OnStart() {
    NavigationHelper::RegisterPointOfInterest(this);
}

void PointOfInterest::OnDestroy() {
    NavigationHelper::UnregisterPointOfInterest(this);
}

void NavigationHelper::OnCreate() {
    constexpr std::size_t k_originCapacity = 25;
    constexpr std::size_t k_capacity = 50;
    // A helper that fails to claim the singleton stays idle: `OnEnable` and `OnDestroy` compare
    // with the instance too, so it neither orders targets nor clears the one in use.
    if (!ClaimSingleton(*this))
        return;
    m_skydiveOriginPoints.reserve(k_originCapacity);
    m_defaultPoints.reserve(k_capacity);
    m_finalSkydivePoints.reserve(k_capacity);
    m_allPoints.reserve(k_capacity);
}

void NavigationHelper::OnEnable() {
    if (Instance() == this)
        Start(OrderLandingTargets());
}

void NavigationHelper::OnDestroy() {
    if (Instance() == this)
        Instance() = nullptr;
}

Sequence NavigationHelper::OrderLandingTargets() {
    // The markers register in their first frame.
    co_await NextFrame();
    // A shared seed gives the same order only to lists that start out in the same order.
    const int seed = NetworkingRoom::GetSeedForRandom(Service<Network>().CurrentRoom());
    ExtensionArray::Shuffle(m_finalSkydivePoints, seed);
    // True sorts ahead of false, so preferred targets come first. A stable sort keeps the shuffled
    // order within both groups, and an empty reference counts as not preferred.
    std::ranges::stable_sort(m_finalSkydivePoints, std::greater{},
                             [](const Ref<PointOfInterest>& point) { return point && point->IsFarthestPoint(); });
}

NavigationHelper::Points* NavigationHelper::ListOf(PointOfInterest::PointType type) {
    switch (type) {
    case PointOfInterest::PointType::SkydiveOrigin: return &m_skydiveOriginPoints;
    case PointOfInterest::PointType::FinalSkydive: return &m_finalSkydivePoints;
    case PointOfInterest::PointType::Default: return &m_defaultPoints;
    }
    return nullptr;
}

void NavigationHelper::RegisterPointOfInterest(PointOfInterest* point) {
    if (!Instance() || !point)
        return;
    AddOnce(Instance()->m_allPoints, point);
    if (Points* points = Instance()->ListOf(point->TypePoint()))
        AddOnce(*points, point);
}

void NavigationHelper::UnregisterPointOfInterest(PointOfInterest* point) {
    if (!Instance() || !point)
        return;
    RemoveFrom(Instance()->m_allPoints, point);
    if (Points* points = Instance()->ListOf(point->TypePoint()))
        RemoveFrom(*points, point);
}

Vector3 NavigationHelper::GetRandomPointOfInterest(Vector3 originPos) {
    return Instance() ? RandomPointFrom(&Instance()->m_defaultPoints, originPos) : originPos;
}

Vector3 NavigationHelper::GetRandomFarthestPointOfInterest(Vector3 originPos) {
    return Instance() ? RandomPointFrom(&Instance()->m_allPoints, originPos) : originPos;
}

// Goes round the list once from a random start, so no marker is tried twice: with 5 markers and a
// start of 3 the order is 3, 4, 0, 1, 2. When none serves, the zone's centre is tried, then the
// surroundings of the origin, and at last the origin itself is returned.
Vector3 NavigationHelper::RandomPointFrom(const Points* points, Vector3 originPos) {
    if (!points || points->empty())
        return originPos;
    const int count = static_cast<int>(points->size());
    const int start = Rng().Range(0, count);
    for (int tried = 0; tried < count; ++tried) {
        const PointOfInterest* point = (*points)[static_cast<std::size_t>((start + tried) % count)].Get();
        if (!point)
            continue;
        Vector3 found;
        // A true answer from the search does not promise a point inside the zone, as it may keep
        // an outside one when the centre gave nothing; `IsValid` filters that out.
        if (TryFindNearestPoint(point->Object().Position(), point->RandomOffsetRange(), found, false) &&
            IsValid(originPos, found))
            return found;
    }

    constexpr float k_fallbackInsideZone = 150;
    constexpr float k_fallbackWithoutZone = 30;
    Vector3 found;
    if (BlueZoneArea::Exists() &&
        TryFindNearestPoint(ZoneCentreAt(originPos), k_zoneCentreShare * BlueZoneArea::Radius(), found, false))
        return found;
    const float fallback = BlueZoneArea::Exists() ? k_fallbackInsideZone : k_fallbackWithoutZone;
    return TryFindNearestPoint(originPos, fallback, found, false) ? found : originPos;
}

PointOfInterest* NavigationHelper::GetSkydiveFinalPoi(int characterId) {
    if (!Instance() || Instance()->m_finalSkydivePoints.empty())
        return nullptr;
    const Points& points = Instance()->m_finalSkydivePoints;
    const int count = static_cast<int>(points.size());
    // The remainder takes the sign of the id, hence the second round: with 4 targets, id 6 gives
    // 2, and id -1 gives -1, then 3.
    return points[static_cast<std::size_t>(((characterId % count) + count) % count)].Get();
}

PointOfInterest* NavigationHelper::GetSkydiveOriginPoi(Vector3 originPos) {
    if (!Instance())
        return nullptr;
    PointOfInterest* farthest = nullptr;
    // With a start of zero and a strict comparison, a point exactly at the origin is never chosen,
    // and of equally far points the first in the list wins.
    float farthestSqrDistance = 0;
    for (const Ref<PointOfInterest>& point : Instance()->m_skydiveOriginPoints) {
        if (!point)
            continue;
        const float sqrDistance = SqrDistance(originPos, point->Object().Position());
        if (sqrDistance > farthestSqrDistance) {
            farthest = point.Get();
            farthestSqrDistance = sqrDistance;
        }
    }
    return farthest;
}

bool NavigationHelper::IsValid(Vector3, Vector3 poiPos) {
    return !BlueZoneArea::Exists() || BlueZoneArea::PointIsInside(poiPos);
}

bool NavigationHelper::TryFindNearestPoint(Vector3 originPos, float searchRange, Vector3& outFoundPosition,
                                           bool isAfterCheckBlueArea) {
    outFoundPosition = originPos;
    // Only the horizontal part of the offset is used. The mesh point found may still lie up to 50
    // away from the shifted position, so the range does not bound the result.
    const Vector3 offset = InsideUnitSphere(Rng()) * searchRange;
    const std::optional<Vector3> found =
        Service<Navigation>().NearestPoint(originPos + Vector3{offset.x, 0, offset.z}, k_meshSearchRadius);
    if (!found)
        return false;
    outFoundPosition = *found;
    if (!BlueZoneArea::Exists() || isAfterCheckBlueArea || BlueZoneArea::PointIsInside(*found))
        return true;
    Vector3 inside;
    // Passing true makes the inner call accept whatever mesh point it finds, which ends the
    // recursion after one level. If it finds none, the outside point stands.
    if (TryFindNearestPoint(ZoneCentreAt(originPos), k_zoneCentreShare * BlueZoneArea::Radius(), inside, true))
        outFoundPosition = inside;
    return true;
}

} // namespace game
