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
    bool jump = false;
    /// A toggle: it lasts from frame to frame.
    bool crouch = false;
    bool sprint = false;

    bool nextSlot = false;
    bool prevSlot = false;
    /// The slots asked for by number, from 0.
    std::array<bool, 9> slot{};
    bool useMedKit = false;
    bool useArmorKit = false;
    bool replaceItem = false;
    bool confirmDropItem = false;
    bool cancelDropItem = false;

    bool buildingApplyPlace = false;
    /// The building pieces asked for.
    std::array<bool, 4> buildingPlace{};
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
