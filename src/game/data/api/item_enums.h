/*
 * Defines the categories, rarities, prices, fire modes and slots by which configs, storages and
 * catalog code classify items. Each enum is followed by an `ENUM_NAMES` line that repeats its
 * enumerators in the same order, so a change to one belongs in both. The wildcard and unknown
 * values are fixed at 1000, so a new enumerator can be added before them without moving them.
 */
#pragma once

#include "game/core/prelude.h"

namespace game {

// `NoMatter` is the wildcard of filters, and stands where no category applies.

enum class EEntityCategory {
    Simple,
    Ammo,
    Weapon,
    ArmorKit,
    MedKit,
    SkydiveGadget,
    Character,
    Emotion,
    Sticker,
    UniversalAmmoBox,
    NoMatter = 1000,
};
ENUM_NAMES(EEntityCategory, Simple, Ammo, Weapon, ArmorKit, MedKit, SkydiveGadget, Character, Emotion, Sticker,
           UniversalAmmoBox, NoMatter);

enum class EPointOfSale { Standart, Shop, Offer, BattlePass, LimitedEvent };
ENUM_NAMES(EPointOfSale, Standart, Shop, Offer, BattlePass, LimitedEvent);

enum class ERarityType { Common, Rare, Epic, Legendary, Mythical, Unknown = 1000 };
ENUM_NAMES(ERarityType, Common, Rare, Epic, Legendary, Mythical, Unknown);

enum class EResourceType { Gold, XP, Ruby };
ENUM_NAMES(EResourceType, Gold, XP, Ruby);

enum class EWeaponCategory {
    NoWeapon,
    Rifle,
    RifleSniper,
    Shotgun,
    Melee,
    Throwing,
    EGun,
    EGunSniper,
    SMG,
    NoMatter = 1000,
};
ENUM_NAMES(EWeaponCategory, NoWeapon, Rifle, RifleSniper, Shotgun, Melee, Throwing, EGun, EGunSniper, SMG, NoMatter);

enum class WeaponFireMode : uint8_t { Auto, SemiAuto, BurstMode };
ENUM_NAMES(WeaponFireMode, Auto, SemiAuto, BurstMode);

enum class WeaponCrosshairType : uint8_t { Crosshair, CircleCrosshair, None };
ENUM_NAMES(WeaponCrosshairType, Crosshair, CircleCrosshair, None);

/// The inventory slot that a weapon or a kit takes.
enum class SlotCategory : uint8_t { ArmorKit, MedKit, Melee, Rifle, Shotgun, Smg, Sniper, Electro };
// The order counts: `InventorySlotsColorsConfig` accepts its colour entries only when they follow
// these values one for one, so a new or moved slot needs the same change in that asset.
ENUM_NAMES(SlotCategory, ArmorKit, MedKit, Melee, Rifle, Shotgun, Smg, Sniper, Electro);

enum class CharacterGender { None, Female, Male };
ENUM_NAMES(CharacterGender, None, Female, Male);

} // namespace game
