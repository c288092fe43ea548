#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/input/touch/button_virtual.h"
#include "game/character/motion/input/touch/touchfield.h"

namespace platform {
class CanvasGroup;
class Joystick;
} // namespace platform

namespace game {

struct CharacterData;

/// The touch controls of the local player, which the HUD lays out. A control whose action the character's input ignores
/// is hidden and lets touches through to what lies under it.
class MobileInputUI final : public Component {
public:
    /// The group of each control, by its action.
    struct InputSource {
        CharacterInputAction action;
        Ref<CanvasGroup> group;
    };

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
    Ref<ButtonVirtual> btnReturnToWeapon;
    Ref<ButtonVirtual> btnWheelEmotions;
    Ref<Joystick> JoystickMovement;
    Ref<Touchfield> LookAtTouch;

    void Show(bool show) const;
    bool IsShown() const;

    /// Once, when the HUD is made.
    void Setup();
    /// Each time the HUD shows: follows the left fire button's setting and the local character's ignore mask.
    void Attach();
    void Detach();
    void ApplyCurrentIgnoreMask(CharacterInputAction mask);
    std::span<const InputSource> InputSources() const { return m_inputSources; }

    void Describe(Fields& fields) override;

private:
    void OnChangedAdditionalFireButton(bool enabled);
    void OnChangeIgnoreInputFlag();

    std::array<Ref<CanvasGroup>, 16> m_groups;
    std::vector<InputSource> m_inputSources;
    /// Whose ignore mask the controls follow.
    Ref<CharacterData> m_character;
};

} // namespace game
