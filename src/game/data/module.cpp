/*
 * Makes the config assets of the game's data known to the registry, in three groups: the entity
 * library with characters and items, then weapons with their dispersion, recoil and reloads, then
 * storage, actions and ids. The types are template arguments, so a new one has to be added here by
 * hand.
 */
#include "game/data/module.h"

#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/game_actions_listener.h"
#include "game/data/api/inventory_slots_colors_config.h"
#include "game/data/api/items_storage_config.h"

namespace game {

void RegisterData(Registry& registry) {
    registry.AddAssets<EntityLibaryConfig, CharacterConfig, SkydiveGadgetConfig, MedKitConfig, ArmorKitConfig,
                       SingleBulletAmmoConfig, BallsBulletAmmoConfig, UniversalBoxAmmoConfig, EmotionConfig,
                       StickerConfig, DefaultEmotionConfig, DefaultStickerConfig, InventorySlotsColorsConfig>();
    registry.AddAssets<RaycastWeaponConfig, MeleeWeaponConfig, DispersionConfig, WeaponRecoilConfig,
                       RaycastWeaponClipReloadConfig, RaycastWeaponInsertReloadConfig>();
    registry.AddAssets<ItemsStorageConfig, ItemsStorageStartConfig, GameActionUniversalDataConfig,
                       GameActionsListenerConfig, IdPackerConfig>();
}

} // namespace game
