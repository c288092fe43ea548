#include "game/character/motion/input/touch/mobile_input_ui.h"

#include "platform/ui/widgets/joystick.h"

namespace game {

void MobileInputUI::Describe(Fields& fields) {
    fields.Required("GoRoots", GoRoots);
    fields.Required("btnJump", btnJump);
    fields.Required("btnReload", btnReload);
    fields.Required("btnCrouch", btnCrouch);
    fields.Required("btnAim", btnAim);
    fields.Required("btnFireRight", btnFireRight);
    fields.Optional("btnFireLeft", btnFireLeft);
    fields.Optional("btnBuildApplyLeft", btnBuildApplyLeft);
    fields.Optional("btnBuildApplyRight", btnBuildApplyRight);
    fields.Optional("btnBuildPiece1", btnBuildPiece[0]);
    fields.Optional("btnBuildPiece2", btnBuildPiece[1]);
    fields.Optional("btnBuildPiece3", btnBuildPiece[2]);
    fields.Optional("btnBuildPiece4", btnBuildPiece[3]);
    fields.Required("JoystickMovement", JoystickMovement);
    fields.Required("LookAtTouch", LookAtTouch);
}

void MobileInputUI::Show(bool show) const {
    for (const Ref<GameObject>& root : GoRoots) {
        if (root)
            root->SetActive(show);
    }
}

bool MobileInputUI::IsShown() const {
    return std::ranges::any_of(GoRoots, [](const Ref<GameObject>& root) { return root && root->IsActiveSelf(); });
}

} // namespace game
