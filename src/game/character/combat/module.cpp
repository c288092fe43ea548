/*
 * Registers the assets and components of character combat with the registry, grouped by cameras
 * and gestures, weapons, kits and skydive gadgets.
 */
#include "game/character/combat/module.h"

#include "game/character/combat/aiming/aim_assist.h"
#include "game/character/combat/aiming/character_aiming.h"
#include "game/character/combat/camera/character_camera.h"
#include "game/character/combat/gestures/emotion_manager.h"
#include "game/character/combat/gestures/sticker_manager.h"
#include "game/character/combat/items/kits_manager.h"
#include "game/character/combat/items/skydive_gadgets_cache.h"
#include "game/character/combat/weapons/firearm_kinds.h"
#include "game/character/combat/weapons/weapon_clip.h"
#include "game/character/combat/weapons/weapon_manager.h"
#include "game/character/combat/weapons/weapon_melee_item.h"
#include "game/character/combat/weapons/weapon_recoil.h"

namespace game {

// A new combat component has to be added to one of these lists to be registered here.
void RegisterCharacterCombat(Registry& registry) {
    registry.AddAssets<CharacterCameraConfig, CharacterAimingConfig>();
    registry.AddComponents<CharacterCamera, CharacterAiming, AimAssist, AimDetector, EmotionManager, StickerManager>();
    registry.AddComponents<WeaponManager, WeaponsCache, WeaponRecoil, WeaponClipTypeRaycastItem,
                           WeaponPumpShotgunTypeRaycastItem, WeaponMeleeItem, WeaponClip>();
    registry.AddComponents<KitsManager, KitsCache, KitItem, BuilderKit>();
    // The plain gadget is listed beside the jet variant that derives from it, as each is a
    // component in its own right. WeaponRaycastItem, the base of both firearm kinds, is not listed
    // above.
    registry.AddComponents<SkydiveGadgetsCache, SkydiveGadgetItem, SkydiveGadgetSkinJetItem>();
}

} // namespace game
