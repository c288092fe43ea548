#include "game/ai/navigation/achievable_checker.h"

#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/navigation/nav_mesh_utils.h"

namespace game {

bool AchievableInfo::GetOrUpdateAchievable(Vector3 agentPos, Vector3 targetPos, NavPath& path, float delay,
                                           bool lockOption, bool force, bool useCustomDist, float customDist) {
    constexpr float k_defaultSnap = 1.5f;
    if (lockOption && IsLockedForNextCheck)
        return IsAchievable;
    if (CheckTime != 0 && Time::UnscaledNow() - CheckTime < delay && !force)
        return IsAchievable;
    Vector3 snapped;
    NavMeshUtils::TryGetNearestPoint(targetPos, snapped, useCustomDist ? customDist : k_defaultSnap);
    IsAchievable = NavMeshUtils::CheckReachableTarget(agentPos, snapped, path, useCustomDist, customDist);
    CheckTime = Time::UnscaledNow();
    if (lockOption)
        IsLockedForNextCheck = true;
    return IsAchievable;
}

bool AchievableInfo::DelayIsLeft(float delay) const {
    return CheckTime == 0 || Time::UnscaledNow() - CheckTime >= delay;
}

AchievableChecker::AchievableChecker(int capacity, float delayForEachEntity, bool lockUntilNavMeshChanges,
                                     bool useCustomDistance, float customDistance)
    : m_delay(delayForEachEntity),
      m_lockUntilNavMeshChanges(lockUntilNavMeshChanges),
      m_useCustomDistance(useCustomDistance),
      m_customDistance(customDistance) {
    m_infos.reserve(static_cast<std::size_t>(std::max(capacity, 1)));
    if (m_lockUntilNavMeshChanges)
        INavMeshUpdater::AddListenerToNavMeshUpdEvent(this, &AchievableChecker::ResetLocks);
}

AchievableChecker::~AchievableChecker() {
    if (m_lockUntilNavMeshChanges)
        INavMeshUpdater::RemoveListenerFromNavMeshUpdEvent(this, &AchievableChecker::ResetLocks);
}

bool AchievableChecker::IsReadyToNextCheck(const Transform& toEntity) const {
    const auto entry = m_infos.find(toEntity.GetLife());
    return entry == m_infos.end() || entry->second.IsReadyToNextCheck(m_delay);
}

bool AchievableChecker::GetOrUpdateAchievable(Vector3 fromPos, const Transform& toEntity, bool force) {
    // Entries of destroyed targets are never found again; they are dropped when the map would have to grow.
    if (m_infos.size() == m_infos.bucket_count() && !m_infos.contains(toEntity.GetLife()))
        std::erase_if(m_infos, [](const auto& entry) { return entry.first.HasEnded(); });
    return m_infos[toEntity.GetLife()].GetOrUpdateAchievable(fromPos, toEntity.Position(), m_path, m_delay,
                                                             m_lockUntilNavMeshChanges, force, m_useCustomDistance,
                                                             m_customDistance);
}

void AchievableChecker::ResetLocks() {
    for (auto& [target, info] : m_infos)
        if (target.IsAlive())
            info.IsLockedForNextCheck = false;
}

} // namespace game
