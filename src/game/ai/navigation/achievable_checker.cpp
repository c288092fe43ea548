/*
 * Tells whether a target can be walked to and remembers the answer per target, so that the path
 * search is not repeated on each call. A query finds or makes the entry keyed by the target's
 * Life, and the entry decides whether its stored answer still stands. With locking on, an answer
 * holds until the nav mesh update event clears the locks. Map nodes are recycled through a pool of
 * spares, and all entries share one path buffer.
 */
#include "game/ai/navigation/achievable_checker.h"

#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/navigation/nav_mesh_utils.h"

namespace game {

bool AchievableInfo::GetOrUpdateAchievable(Vector3 agentPos, Vector3 targetPos, NavPath& path, float delay,
                                           bool lockOption, bool force, bool useCustomDist, float customDist) {
    constexpr float k_defaultSnap = 1.5f;
    // The lock is tested before `force`, so even a forced call gets the stored answer while the
    // entry is locked.
    if (lockOption && IsLockedForNextCheck)
        return IsAchievable;
    // With a delay of 2 and a check made at 10, a call at 11.5 returns the stored answer and one
    // at 12 checks again. A CheckTime of 0 skips the wait, so a new entry is checked at once.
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

// True once the delay has run out or when no check was made yet, not while time remains.
bool AchievableInfo::DelayIsLeft(float delay) const {
    return CheckTime == 0 || Time::UnscaledNow() - CheckTime >= delay;
}

/// Targets are held weakly: one that is destroyed simply stops mattering.
struct AchievableChecker::State final : Tracked {
    using Infos = std::unordered_map<Life, AchievableInfo>;

    Infos infos;
    /// Entries taken out of the map, kept with their storage for the next targets, so that a target seen for the
    /// first time takes no allocation.
    std::vector<Infos::node_type> spares;
    NavPath path;
    float delay = 0;
    bool lockUntilNavMeshChanges = false;
    bool useCustomDistance = false;
    float customDistance = 0;

    void ResetLocks() {
        // Lifts the lock alone; the check time stays, so the delay still applies after the mesh
        // has changed.
        for (auto& [target, info] : infos)
            if (target.IsAlive())
                info.IsLockedForNextCheck = false;
    }

    /// As many spares as the map holds entries before it would grow.
    void MakeSpares() {
        spares.reserve(infos.bucket_count());
        while (spares.size() < infos.bucket_count()) {
            // An empty Life is a passing key: emplacing it makes the map allocate a node, and
            // extracting it empties the map again while the node lives on.
            const auto [entry, added] = infos.try_emplace(Life());
            spares.push_back(infos.extract(entry));
        }
    }

    void DropEnded() {
        for (auto entry = infos.begin(); entry != infos.end();) {
            // Taken beforehand, because erasing the entry would invalidate its iterator.
            const auto next = std::next(entry);
            if (entry->first.HasEnded() && spares.size() < spares.capacity())
                spares.push_back(infos.extract(entry));
            else if (entry->first.HasEnded())
                infos.erase(entry);
            entry = next;
        }
    }

    AchievableInfo& InfoOf(Life target) {
        const auto found = infos.find(target);
        if (found != infos.end())
            return found->second;
        if (spares.empty())
            return infos[target];
        Infos::node_type spare = std::move(spares.back());
        spares.pop_back();
        spare.key() = target;
        // The node still carries the answer, time and lock of its earlier target, which must not
        // speak for the new one.
        spare.mapped() = {};
        return infos.insert(std::move(spare)).position->second;
    }
};

AchievableChecker::AchievableChecker(int capacity, float delayForEachEntity, bool lockUntilNavMeshChanges,
                                     bool useCustomDist, float customDist)
    : m_state(std::make_unique<State>()) {
    m_state->delay = delayForEachEntity;
    m_state->lockUntilNavMeshChanges = lockUntilNavMeshChanges;
    m_state->useCustomDistance = useCustomDist;
    m_state->customDistance = customDist;
    m_state->infos.reserve(static_cast<std::size_t>(std::max(capacity, 1)));
    // Has to follow the reserve, since the number of spares is read from the bucket count.
    m_state->MakeSpares();
    if (lockUntilNavMeshChanges)
        INavMeshUpdater::AddListenerToNavMeshUpdEvent(m_state.get(), &State::ResetLocks);
}

AchievableChecker::~AchievableChecker() {
    // The listener is bound to the state's address, so it is removed before the state is freed.
    if (m_state->lockUntilNavMeshChanges)
        INavMeshUpdater::RemoveListenerFromNavMeshUpdEvent(m_state.get(), &State::ResetLocks);
}

bool AchievableChecker::IsReadyToNextCheck(const Transform& toEntity) const {
    const auto entry = m_state->infos.find(toEntity.GetLife());
    // A target without an entry counts as ready, and asking does not create one.
    return entry == m_state->infos.end() || entry->second.IsReadyToNextCheck(m_state->delay);
}

bool AchievableChecker::GetOrUpdateAchievable(Vector3 fromPos, const Transform& toEntity, bool force) {
    State& state = *m_state;
    // Entries of destroyed targets are never asked for again; they go before the map would have to grow.
    if (state.infos.size() == state.infos.bucket_count() && !state.infos.contains(toEntity.GetLife()))
        state.DropEnded();
    return state.InfoOf(toEntity.GetLife())
        .GetOrUpdateAchievable(fromPos, toEntity.Position(), state.path, state.delay, state.lockUntilNavMeshChanges,
                               force, state.useCustomDistance, state.customDistance);
}

} // namespace game
