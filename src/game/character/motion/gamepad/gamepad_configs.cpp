/*
 * Looks up what the interface shows for gamepad keys and player actions: an icon by device family,
 * a translated action name, and a key's configuration by the name of its type.
 */
#include "game/character/motion/api/gamepad_configs.h"

#include "game/app/api/localization.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

const Sprite* KeyBindConfig::GetKeyIconByDevice(DeviceStyle style) const {
    // Each family is tested as an inclusive range of enum numbers, so the order of `DeviceStyle`
    // matters: a style placed between two ends takes that family's icon, and one outside all three
    // ranges gets the unknown icon.
    const int number = static_cast<int>(style);
    if (number >= static_cast<int>(DeviceStyle::Xbox360) && number <= static_cast<int>(DeviceStyle::XboxSeriesX))
        return KeyIconXbox;
    if (number >= static_cast<int>(DeviceStyle::PlayStation2) &&
        number <= static_cast<int>(DeviceStyle::PlayStationMove))
        return KeyIconPS;
    if (number >= static_cast<int>(DeviceStyle::NintendoNES) && number <= static_cast<int>(DeviceStyle::NintendoSwitch))
        return KeyIconNintendo;
    return KeyIconUnknown;
}

void KeyBindConfig::Describe(Fields& fields) {
    fields.Required("KeyIconXbox", KeyIconXbox);
    fields.Required("KeyIconPS", KeyIconPS);
    fields.Required("KeyIconNintendo", KeyIconNintendo);
    fields.Required("KeyIconUnknown", KeyIconUnknown);
    fields.Required("KeyType", KeyType);
}

std::string PlayerActionConfig::GetLocalizationNameKey() const {
    // Returns the translated text, not the key. An action whose enum name is Jump looks up
    // "action_Jump_n".
    return Translate(fmt::format("action_{}_n", EnumName(ActionType)));
}

void PlayerActionConfig::Describe(Fields& fields) {
    fields.Optional("IconAction", IconAction);
    fields.Required("ActionType", ActionType);
    fields.Optional("PlayerActionCategory", PlayerActionCategory);
}

const KeyBindConfig* GamepadConfigs::TryGetKeyBindConfigByName(std::string_view name) const {
    for (const KeyBindConfig* config : AllKeyBindConfig) {
        // Empty slots in the list are skipped. The name must match exactly, and the first match
        // wins.
        if (config && EnumName(config->KeyType) == name)
            return config;
    }
    return nullptr;
}

void GamepadConfigs::Describe(Fields& fields) {
    fields.Required("AllKeyBindConfig", AllKeyBindConfig);
    fields.Optional("AllPlayerActionConfig", AllPlayerActionConfig);
    fields.Required("IconUnknown", IconUnknown);
}

} // namespace game
