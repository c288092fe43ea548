/*
 * Shuffles the targets at the start, stands up the first few and lays down the rest. Each hit then
 * trades the fallen target for one drawn from m_fallen.
 */
#include "game/match/practice/target_training_manager.h"

#include "game/world/api/target_training.h"

namespace game {

void TargetTrainingManager::Describe(Fields& fields) {
    fields.Required("targets", m_targets);
    fields.Optional("maxIdleTargets", m_maxIdleTargets);
}

void TargetTrainingManager::OnStart() {
    Rng().Shuffle(m_targets);
    for (int index = 0; const Ref<ITargetTraining>& target : m_targets) {
        // With five targets and a maximum of 2, indices 0 and 1 stand, and 2 to 4 go into
        // m_fallen.
        if (index++ < m_maxIdleTargets) {
            target->ForceSetIdleState();
        } else {
            target->ForceSetHitState();
            m_fallen.push_back(target);
        }
        target->OnHitEvent.Add(this, [this, target] { Start(OnHitEventProcessing(target)); });
    }
}

Sequence TargetTrainingManager::OnHitEventProcessing(Ref<ITargetTraining> target) {
    co_await target->GotoHitState();
    // Where all targets stand, the one that was hit rises again.
    const Ref<ITargetTraining> next = m_fallen.empty() ? target : std::exchange(Rng().Pick(m_fallen), target);
    // The exchange has already put the hit target in this one's slot of m_fallen. The list keeps
    // its size, and another hit during this wait cannot draw the same target.
    co_await next->GotoIdleState();
}

} // namespace game
