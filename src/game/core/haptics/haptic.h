#pragma once

#include "game/core/prelude.h"

namespace game {

struct CharacterData;

/// A desktop has no motor of its own, so every pulse is the active gamepad's rumble.
namespace HapticFeedback {

enum class FeedbackType { Light, Medium, Heavy };

/// If the player's settings allow it.
void PerformHapticFeedback(FeedbackType type);
void PerformGamepadVibration(FeedbackType type);

} // namespace HapticFeedback

/// Lets the player feel the local character's hits and wounds.
class Haptic : public Tracked {
public:
    /// The subscriptions go with the character.
    void OnSpawnedLocalCharacter(const CharacterData& character);
};

} // namespace game
