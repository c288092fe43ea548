#include "game/ai/api/achievable_checker.h"

// Until bots find their way over the navigation mesh, every target counts as within reach.
namespace game {

struct AchievableChecker::State {};

AchievableChecker::AchievableChecker(int, float, bool, bool, float) {}

AchievableChecker::~AchievableChecker() = default;

bool AchievableChecker::IsReadyToNextCheck(const Transform&) const {
    return true;
}

bool AchievableChecker::GetOrUpdateAchievable(Vector3, const Transform&, bool) {
    return true;
}

} // namespace game
