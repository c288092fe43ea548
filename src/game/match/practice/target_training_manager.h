#pragma once

#include "game/core/prelude.h"

namespace game {

class ITargetTraining;

/// Keeps a few of the range's pop-up targets standing: when one is hit, another rises.
class TargetTrainingManager final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Sequence OnHitEventProcessing(Ref<ITargetTraining> target);

    std::vector<Ref<ITargetTraining>> m_targets;
    int m_maxIdleTargets = 2;
    /// Those that lie and may rise.
    std::vector<Ref<ITargetTraining>> m_fallen;
};

} // namespace game
