#pragma once

#include "game/core/prelude.h"

namespace game {

enum class EGameObjectMassiveness { Small, Medium, Big, NoMatter = 1000 };
ENUM_NAMES(EGameObjectMassiveness, Small, Medium, Big, NoMatter);

/// In groups of a hundred: the generic kind first, then its sub-kinds, and a member that closes the group.
enum class EGameObjectCategory {
    Environment = 0,
    EnvironmentBuilding,
    EnvironmentCount = 99,
    BuildingSystemPiece,
    BuildingSystemPieceFloor,
    BuildingSystemPieceStairs,
    BuildingSystemPieceWall,
    BuildingSystemPieceWallWindow,
    BuildingSystemPieceCount = 199,
    LootBox,
    LootBoxCount = 299,
    MedKit,
    MedKitCount = 399,
    ArmorKit,
    ArmorKitCount = 499,
    Ammo,
    AmmoRifle,
    AmmoSniperRifle,
    AmmoShotgun,
    AmmoCount = 599,
    Character,
    CharacterBot,
    CharacterCount = 699,
    Weapon,
    WeaponRifle,
    WeaponSniperRifle,
    WeaponShothun,
    WeaponMelee,
    WeaponThrowing,
    WeaponCount = 799,
    NoMatter = 10000,
};
ENUM_NAMES(EGameObjectCategory, Environment, EnvironmentBuilding, BuildingSystemPiece, BuildingSystemPieceFloor,
           BuildingSystemPieceStairs, BuildingSystemPieceWall, BuildingSystemPieceWallWindow, LootBox, MedKit, ArmorKit,
           Ammo, AmmoRifle, AmmoSniperRifle, AmmoShotgun, Character, CharacterBot, Weapon, WeaponRifle,
           WeaponSniperRifle, WeaponShothun, WeaponMelee, WeaponThrowing, NoMatter);

/// What kind of thing an object of a match is, as tasks and experience rules see it.
struct GameObjectData {
    EGameObjectMassiveness massiveness = EGameObjectMassiveness::Medium;
    EGameObjectCategory category = EGameObjectCategory::Environment;

    void Describe(Fields& fields) {
        fields.Optional("massiveness", massiveness);
        fields.Optional("category", category);
    }
};

} // namespace game
