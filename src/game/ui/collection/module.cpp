#include "game/ui/collection/module.h"

#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/outfit_screen.h"

namespace game {

void RegisterUICollection(Registry& registry) {
    registry.AddComponents<OutfitCard, CharacterScreen, MeleeWeaponScreen>();
}

} // namespace game
