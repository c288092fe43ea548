#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace platform {

/// A button, a trigger or one direction of a stick. The action buttons go by place: 1 bottom, 2 right, 3 left, 4 top.
// clang-format off
enum class GamepadControl : std::uint8_t {
    LeftStickLeft, LeftStickRight, LeftStickDown, LeftStickUp, LeftStickButton,
    RightStickLeft, RightStickRight, RightStickDown, RightStickUp, RightStickButton,
    DPadLeft, DPadRight, DPadDown, DPadUp,
    LeftTrigger, RightTrigger, LeftBumper, RightBumper,
    Action1, Action2, Action3, Action4,
    LeftCommand, RightCommand,
    Count
};

/// The family of a gamepad. The numbers index the bindings that profiles keep.
enum class DeviceStyle {
    Unknown, Xbox360, XboxOne, XboxSeriesX,
    PlayStation2, PlayStation3, PlayStation5, PlayStation4, PlayStationVita, PlayStationMove,
    Steam, SteamDeck, AppleMFi, AmazonFireTV, NVIDIAShield,
    NintendoNES, NintendoSNES, Nintendo64, NintendoGameCube, NintendoWii, NintendoWiiU, NintendoSwitch,
    GoogleStadia, Vive, Oculus, Logitech, Thrustmaster
};
// clang-format on

ENUM_NAMES(GamepadControl, LeftStickLeft, LeftStickRight, LeftStickDown, LeftStickUp, LeftStickButton, RightStickLeft,
           RightStickRight, RightStickDown, RightStickUp, RightStickButton, DPadLeft, DPadRight, DPadDown, DPadUp,
           LeftTrigger, RightTrigger, LeftBumper, RightBumper, Action1, Action2, Action3, Action4, LeftCommand,
           RightCommand);
ENUM_NAMES(DeviceStyle, Unknown, Xbox360, XboxOne, XboxSeriesX, PlayStation2, PlayStation3, PlayStation5, PlayStation4,
           PlayStationVita, PlayStationMove, Steam, SteamDeck, AppleMFi, AmazonFireTV, NVIDIAShield, NintendoNES,
           NintendoSNES, Nintendo64, NintendoGameCube, NintendoWii, NintendoWiiU, NintendoSwitch, GoogleStadia, Vive,
           Oculus, Logitech, Thrustmaster);

constexpr int k_deviceStyleCount = static_cast<int>(DeviceStyle::Thrustmaster) + 1;

enum class DeviceClass { Unknown, Controller, Remote, TouchScreen };

} // namespace platform
