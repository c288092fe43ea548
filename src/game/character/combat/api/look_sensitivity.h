#pragma once

namespace game {

class ICharacterHandler;

/// It asks to aim, and holds a firearm with a sniper scope.
bool IsLookingThroughScope(ICharacterHandler& character);
/// The player's setting for the device in use, and for how the character aims now.
float LookSensitivity(ICharacterHandler& character);

} // namespace game
