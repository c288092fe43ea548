#pragma once

#include "game/core/prelude.h"

namespace game {

/// Lets its object's body fall on the master only; the others follow the master's poses.
class MasterClientRigidbody final : public Component {
    void OnCreate() override;
    void OnEnable() override;

    void FollowMasterRole();
};

} // namespace game
