/*
 * Turns combat events of the local character into gamepad rumble. Spawning subscribes to its
 * damage and weapon-hit events; when one fires, the player's settings are checked and a pulse of
 * fixed strength and length is played.
 */
#include "game/core/haptics/haptic.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/data/api/character_data.h"
#include "platform/input/input.h"

namespace game {

void HapticFeedback::PerformHapticFeedback(FeedbackType type) {
    const Settings& settings = Game::CoreHandle().Session().Settings;
    // The current input platform only decides which setting counts; the pulse goes to the active
    // gamepad in both cases.
    if ((CurrentInputPlatform() == eTargetPlatform::Gamepad ? settings.ToggleGamepadVibration : settings.Vibration)
            .Value())
        PerformGamepadVibration(type);
}

// Does not look at the settings; PerformHapticFeedback does that before it calls this.
void HapticFeedback::PerformGamepadVibration(FeedbackType type) {
    struct Pulse {
        float intensity;
        float seconds;
    };
    constexpr std::array<Pulse, 3> pulses{{{0.3f, 0.1f}, {0.6f, 0.2f}, {1, 0.3f}}};
    // The rows follow the order of FeedbackType, so Medium is 0.6 for 0.2 seconds. A value beyond
    // the table throws.
    const Pulse pulse = pulses.at(static_cast<std::size_t>(type));
    Service<Input>().Gamepads().Active().Rumble(pulse.intensity, pulse.seconds);
}

void Haptic::OnSpawnedLocalCharacter(const CharacterData& character) {
    const auto pulseOn = [this](auto& event, HapticFeedback::FeedbackType type) {
        // Dropping this object's earlier subscription first keeps a repeated call for one
        // character from doubling its pulses.
        event.RemoveAll(this);
        event.Add(this, [type] { HapticFeedback::PerformHapticFeedback(type); });
    };
    pulseOn(character.characterHandler->Stats().OnDamageEvent, HapticFeedback::FeedbackType::Heavy);
    pulseOn(character.characterHandler->WeaponManager().OnCurrentWeaponHitEvent, HapticFeedback::FeedbackType::Medium);
}

} // namespace game
