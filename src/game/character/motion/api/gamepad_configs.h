#pragma once

#include "game/character/motion/api/gamepad_system.h"

namespace platform {
class Sprite;
} // namespace platform

namespace game {

/// The pictures of one control of a pad, in the look of each family of pads.
struct KeyBindConfig final : DataAsset {
    const Sprite* KeyIconXbox = nullptr;
    const Sprite* KeyIconPS = nullptr;
    const Sprite* KeyIconNintendo = nullptr;
    const Sprite* KeyIconUnknown = nullptr;
    GamepadControl KeyType = GamepadControl::Action1;

    const Sprite* GetKeyIconByDevice(DeviceStyle style) const;

    void Describe(Fields& fields) override;
};

/// An action as the settings screen shows it.
struct PlayerActionConfig final : DataAsset {
    const Sprite* IconAction = nullptr;
    PlayerActionType ActionType = PlayerActionType::None;
    game::PlayerActionCategory PlayerActionCategory = game::PlayerActionCategory::Shooting;

    std::string GetLocalizationNameKey() const;

    void Describe(Fields& fields) override;
};

/// `Game::Config().gamepadConfig`.
struct GamepadConfigs final : DataAsset {
    std::vector<const KeyBindConfig*> AllKeyBindConfig;
    std::vector<const PlayerActionConfig*> AllPlayerActionConfig;
    /// For an action that has no binding.
    const Sprite* IconUnknown = nullptr;

    /// By the control's name, as `BindingName` gives it.
    const KeyBindConfig* TryGetKeyBindConfigByName(std::string_view name) const;

    void Describe(Fields& fields) override;
};
using IGamepadConfigs = const GamepadConfigs;

} // namespace game
