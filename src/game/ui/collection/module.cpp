/*
 * Hands the component classes of the collection UI to the registry in two groups.
 */
#include "game/ui/collection/module.h"

#include "game/ui/collection/boosters_screen.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/collection/item_cards.h"

namespace game {

// `OutfitScreen` is abstract and `PlacedItemCard` is covered by its two subclasses, so neither is
// listed. A new concrete screen or card has to join one of the lists to be registered here.
void RegisterUICollection(Registry& registry) {
    registry
        .AddComponents<ItemCard, WeaponPreviewDisplay, WeaponSpecificationDisplay, CharacterScreen, MeleeWeaponScreen,
                       FirearmWeaponScreen, FlyGadgetScreen, EmotionScreen, StickersScreen, BoostersScreen>();
    // Cards of one item for lists that lay them out on their own.
    registry
        .AddComponents<FlyGadgetPreviewDisplay, MeleeWeaponPreviewDisplay, SkinWeaponDisplay, EmotionsPreviewDisplay,
                       StickersPreviewDisplay, CharacterPreviewDisplay, BoosterPreviewDisplay>();
}

} // namespace game
