#include "game/ui/collection/module.h"

#include "game/ui/collection/boosters_screen.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"

namespace game {

void RegisterUICollection(Registry& registry) {
    registry
        .AddComponents<OutfitCard, WeaponPreviewDisplay, WeaponSpecificationDisplay, CharacterScreen, MeleeWeaponScreen,
                       FirearmWeaponScreen, FlyGadgetScreen, EmotionScreen, StickersScreen, BoostersScreen>();
}

} // namespace game
