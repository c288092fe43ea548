#pragma once

#include <memory>

#include "game/core/prelude.h"

namespace game {

/// Whether targets can be reached on foot over the navigation mesh, remembered per target for a while.
class AchievableChecker {
public:
    AchievableChecker(int capacity, float delayForEachEntity, bool lockUntilNavMeshChanges, bool useCustomDist,
                      float customDist);
    ~AchievableChecker();
    AchievableChecker(const AchievableChecker&) = delete;
    AchievableChecker& operator=(const AchievableChecker&) = delete;

    /// False only for a target found unreachable less than the delay ago.
    bool IsReadyToNextCheck(const Transform& toEntity) const;
    bool GetOrUpdateAchievable(Vector3 fromPos, const Transform& toEntity, bool force);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace game
