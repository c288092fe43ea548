#pragma once

#include "game/character/motion/input/touch/button_virtual.h"
#include "game/character/motion/input/touch/touchfield.h"

namespace platform {
class Joystick;
} // namespace platform

namespace game {

/// The touch controls of the local player, which the HUD lays out.
class MobileInputUI final : public Component {
public:
    /// Shown or hidden together; missing ones are passed over.
    std::vector<Ref<GameObject>> GoRoots;
    Ref<ButtonVirtual> btnJump;
    Ref<ButtonVirtual> btnReload;
    Ref<ButtonVirtual> btnCrouch;
    Ref<ButtonVirtual> btnAim;
    Ref<ButtonVirtual> btnFireRight;
    Ref<ButtonVirtual> btnFireLeft;
    Ref<ButtonVirtual> btnBuildApplyLeft;
    Ref<ButtonVirtual> btnBuildApplyRight;
    std::array<Ref<ButtonVirtual>, 4> btnBuildPiece;
    Ref<Joystick> JoystickMovement;
    Ref<Touchfield> LookAtTouch;

    void Show(bool show) const;
    bool IsShown() const;

    void Describe(Fields& fields) override;
};

} // namespace game
