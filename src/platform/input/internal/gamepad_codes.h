/*
 * Pairs gamepad controls with SDL's codes in two tables, one for buttons and one for sticks and
 * triggers. Each stick axis is split into two controls, one for each direction, while a trigger
 * has its axis to itself.
 */
#pragma once

#include <SDL_gamecontroller.h>

#include "platform/input/gamepad_controls.h"

namespace platform {

struct ButtonCode {
    GamepadControl control;
    SDL_GameControllerButton button;
};

// SDL codes without a row here, such as the guide button, belong to no control, and a search for
// them finds nothing.
inline constexpr ButtonCode k_buttonCodes[] = {
    {GamepadControl::LeftStickButton, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {GamepadControl::RightStickButton, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {GamepadControl::DPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {GamepadControl::DPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {GamepadControl::DPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {GamepadControl::DPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {GamepadControl::LeftBumper, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {GamepadControl::RightBumper, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {GamepadControl::Action1, SDL_CONTROLLER_BUTTON_A},
    {GamepadControl::Action2, SDL_CONTROLLER_BUTTON_B},
    {GamepadControl::Action3, SDL_CONTROLLER_BUTTON_X},
    {GamepadControl::Action4, SDL_CONTROLLER_BUTTON_Y},
    {GamepadControl::LeftCommand, SDL_CONTROLLER_BUTTON_BACK},
    {GamepadControl::RightCommand, SDL_CONTROLLER_BUTTON_START},
};

/// One half of an axis. SDL's vertical axes grow downwards.
struct AxisCode {
    GamepadControl control;
    SDL_GameControllerAxis axis;
    // Multiplying SDL's reading by this makes the control's own direction positive: with the left
    // stick pushed up, LEFTY at -20000 gives 20000 for `LeftStickUp` and -20000 for
    // `LeftStickDown`.
    float sign;
    /// The stick's other axis; invalid for a trigger.
    SDL_GameControllerAxis crossAxis = SDL_CONTROLLER_AXIS_INVALID;

    // Rests on the default of `crossAxis`, so a stick's row must name its cross axis or it passes
    // for a trigger.
    bool IsTrigger() const { return crossAxis == SDL_CONTROLLER_AXIS_INVALID; }
};

// The two rows of a stick axis differ only in control and sign. The trigger rows stop after the
// sign and so keep the invalid cross axis.
inline constexpr AxisCode k_axisCodes[] = {
    {GamepadControl::LeftStickLeft, SDL_CONTROLLER_AXIS_LEFTX, -1, SDL_CONTROLLER_AXIS_LEFTY},
    {GamepadControl::LeftStickRight, SDL_CONTROLLER_AXIS_LEFTX, 1, SDL_CONTROLLER_AXIS_LEFTY},
    {GamepadControl::LeftStickDown, SDL_CONTROLLER_AXIS_LEFTY, 1, SDL_CONTROLLER_AXIS_LEFTX},
    {GamepadControl::LeftStickUp, SDL_CONTROLLER_AXIS_LEFTY, -1, SDL_CONTROLLER_AXIS_LEFTX},
    {GamepadControl::RightStickLeft, SDL_CONTROLLER_AXIS_RIGHTX, -1, SDL_CONTROLLER_AXIS_RIGHTY},
    {GamepadControl::RightStickRight, SDL_CONTROLLER_AXIS_RIGHTX, 1, SDL_CONTROLLER_AXIS_RIGHTY},
    {GamepadControl::RightStickDown, SDL_CONTROLLER_AXIS_RIGHTY, 1, SDL_CONTROLLER_AXIS_RIGHTX},
    {GamepadControl::RightStickUp, SDL_CONTROLLER_AXIS_RIGHTY, -1, SDL_CONTROLLER_AXIS_RIGHTX},
    {GamepadControl::LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1},
    {GamepadControl::RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
};

} // namespace platform
