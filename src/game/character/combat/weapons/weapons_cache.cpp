/*
 * Finds or loads weapon models, either early from the weapon skins in a character's record or when
 * a weapon is asked for. Both routes ask FindModel first and call LoadModel only on a miss.
 */
#include "game/character/combat/weapons/weapons_cache.h"

#include "game/app/api/game.h"
#include "game/character/combat/holder.h"
#include "game/data/api/entity_libary_config.h"

namespace game {

void WeaponsCache::Prepare(ICharacterHandler& character) {
    // CharacterData() is null until the character has started, so call this only after that. Skin
    // ids unknown to the library are skipped without a log.
    for (const RepliciedWeaponData& weapon : character.CharacterData()->startCharacterData.repliciedWeapons)
        if (const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(weapon.skinId))
            PrecacheItem(*item);
}

void WeaponsCache::PrecacheItem(const ItemConfig& item) {
    const WeaponConfig* config = item.As<WeaponConfig>();
    if (!config)
        LogError("WeaponsCache:PrecacheItem: itemConfig is not IWeaponConfig");
    else if (!FindModel(*config))
        LoadModel(config->equipPrefabName, {"WeaponsCache:PrecacheItem", "get IWeaponItem failed from loadedPrefab"});
}

WeaponItem* WeaponsCache::TryGetWeapon(const WeaponConfig& config) {
    if (WeaponItem* cached = FindModel(config))
        return cached;
    // Reached only on a miss; callers must handle null.
    if (config.equipPrefabName.empty()) {
        LogError("WeaponsCache:TryGetWeapon: weaponConfig.EquipPrefabName is null or empty");
        return nullptr;
    }
    return LoadModel(config.equipPrefabName,
                     {"WeaponsCache:TryGetWeapon", "get IWeaponItem failed from loadedPrefab of weapon"});
}

} // namespace game
