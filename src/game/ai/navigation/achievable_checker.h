#pragma once

#include "game/core/prelude.h"
#include "platform/navigation/nav_path.h"

namespace game {

/// Whether a bot can walk to one target, as last worked out.
struct AchievableInfo {
    /// Unscaled time of the latest check; 0 for never.
    float CheckTime = 0;
    bool IsAchievable = false;
    /// Holds the answer until the walkable surface changes.
    bool IsLockedForNextCheck = false;

    bool GetOrUpdateAchievable(Vector3 agentPos, Vector3 targetPos, NavPath& path, float delay, bool lockOption,
                               bool force, bool useCustomDist, float customDist);
    bool IsReadyToNextCheck(float delay) const { return IsAchievable || DelayIsLeft(delay); }
    bool DelayIsLeft(float delay) const;
};

/// Caches, target by target, whether a bot can walk there, so that a sensor can ignore what is out of reach without a
/// path query for every look. Targets are held weakly: one that is destroyed simply stops mattering.
class AchievableChecker final : public Tracked {
public:
    AchievableChecker(int capacity, float delayForEachEntity, bool lockUntilNavMeshChanges, bool useCustomDistance,
                      float customDistance);
    ~AchievableChecker() override;
    AchievableChecker(const AchievableChecker&) = delete;
    AchievableChecker& operator=(const AchievableChecker&) = delete;

    bool IsReadyToNextCheck(const Transform& toEntity) const;
    bool GetOrUpdateAchievable(Vector3 fromPos, const Transform& toEntity, bool force);

private:
    void ResetLocks();

    std::unordered_map<Life, AchievableInfo> m_infos;
    NavPath m_path;
    float m_delay;
    bool m_lockUntilNavMeshChanges;
    bool m_useCustomDistance;
    float m_customDistance;
};

} // namespace game
