#pragma once

#include "game/core/prelude.h"
#include "game/core/singleton.h"

namespace game {

/// A place that the level's designer marks for bots: somewhere to patrol to, a point of the drop platform, or a
/// landing target of the skydive.
class PointOfInterest final : public Component {
public:
    enum class PointType : int32_t { Default = 0, SkydiveOrigin = 1, FinalSkydive = 2 };

    /// The radius of the area around the marker where a bot may be sent: half the authored size.
    float RandomOffsetRange() const { return m_randomOffsetRange * 0.5f; }
    PointType TypePoint() const { return m_pointType; }
    /// A preferred landing target.
    bool IsFarthestPoint() const { return m_isFarthestPoint; }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDestroy() override;

    float m_randomOffsetRange = 3;
    PointType m_pointType = PointType::Default;
    bool m_isFarthestPoint = false;
};
ENUM_NAMES(PointOfInterest::PointType, Default, SkydiveOrigin, FinalSkydive);

/// The level's registry of points of interest, which answers with somewhere a bot can walk, always preferring places
/// inside the shrinking zone. Without a registry every answer is the position asked about.
class NavigationHelper final : public Component {
public:
    static Ref<NavigationHelper>& Instance() { return Singleton<NavigationHelper>::Get(); }
    static bool ExistsInstance() { return Instance(); }

    static void RegisterPointOfInterest(PointOfInterest* point);
    static void UnregisterPointOfInterest(PointOfInterest* point);

    /// Around a patrol point, or the origin when there is no registry.
    static Vector3 GetRandomPointOfInterest(Vector3 originPos);
    /// The same over every marker of the level.
    static Vector3 GetRandomFarthestPointOfInterest(Vector3 originPos);
    /// The landing target of the character with that id, the same on every client; null without any.
    static PointOfInterest* GetSkydiveFinalPoi(int characterId);
    /// The drop platform's point farthest from the origin; null without any.
    static PointOfInterest* GetSkydiveOriginPoi(Vector3 originPos);
    static bool IsValid(Vector3 originPos, Vector3 poiPos);
    /// A mesh point at random within the range; with the zone check off, one outside the zone is traded for one near
    /// the zone's centre where there is one. False only when the mesh is nowhere near.
    static bool TryFindNearestPoint(Vector3 originPos, float searchRange, Vector3& outFoundPosition,
                                    bool isAfterCheckBlueArea);

    std::span<const Ref<PointOfInterest>> FinalSkydivePoints() const { return m_finalSkydivePoints; }
    std::span<const Ref<PointOfInterest>> DefaultPoints() const { return m_defaultPoints; }
    std::span<const Ref<PointOfInterest>> SkydiveOriginPoints() const { return m_skydiveOriginPoints; }

private:
    using Points = std::vector<Ref<PointOfInterest>>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    Sequence OrderLandingTargets();
    Points* ListOf(PointOfInterest::PointType type);
    static Vector3 RandomPointFrom(const Points* points, Vector3 originPos);

    Points m_skydiveOriginPoints;
    Points m_defaultPoints;
    Points m_finalSkydivePoints;
    Points m_allPoints;
};

} // namespace game
