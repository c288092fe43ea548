#pragma once

#include "game/core/prelude.h"

namespace game {

/// What a player or a bot asks of its character in one frame.
struct InputSnapshot {
    bool isRequiredMovement = false;
    /// x is the character's right, and y its forward.
    Vector2 moveDirection{0, 0};
    /// y is up.
    Vector2 look{0, 0};
    bool fire = false;
    /// The trigger went down in this frame.
    bool fireDown = false;
    bool aiming = false;
    bool reload = false;
};

class ICharacterInputManager {
public:
    /// Each frame on the client that drives a bot, after its AI and before its snapshot is read.
    Event<> OnPreInputUpdated_2;

    virtual const InputSnapshot& Input() const = 0;
    virtual bool InputAvailable() const = 0;
    virtual bool IsPostEndStage() const = 0;
    virtual bool IsGamepadInUse() const = 0;
    virtual InputSnapshot& BotSnapshot() = 0;

protected:
    ~ICharacterInputManager() = default;
};

} // namespace game
