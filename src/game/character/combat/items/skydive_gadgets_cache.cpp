/*
 * Finds or loads the models of a character's skydive gadgets. Prepare loads the one named by the
 * character's start data ahead of time, so that a later TryGetSkydiveGadget for the same config
 * finds it in the cache.
 */
#include "game/character/combat/items/skydive_gadgets_cache.h"

#include "game/character/combat/holder.h"
#include "game/core/network/id_packer_config.h"

namespace game {

// The skin arrives as a byte id. An unknown id and an item of another type end in the same error.
// A cached model is not loaded again, so repeated calls add no duplicates.
void SkydiveGadgetsCache::Prepare(ICharacterHandler& character) {
    const uint8_t skinId = character.CharacterData()->startCharacterData.currentSkydiveGadgetSkinIdByte;
    const ItemConfig* item = IdPacker().TryGetItemConfigFromIdByte(skinId);
    const SkydiveGadgetConfig* config = item ? item->As<SkydiveGadgetConfig>() : nullptr;
    if (!config)
        LogError("SkydiveGadgetsCache:PrecacheItem: itemConfig is not skydiveGadgetConfig");
    else if (!FindModel(*config))
        LoadModel(config->gameplayPrefabName,
                  {"SkydiveGadgetsCache:PrecacheItem", "get ISkydiveGadgetItem failed from loadedPrefab"});
}

// A null config is answered with null and no error.
ISkydiveGadgetItem* SkydiveGadgetsCache::TryGetSkydiveGadget(const SkydiveGadgetConfig* config) {
    if (!config)
        return nullptr;
    if (SkydiveGadgetItem* cached = FindModel(*config))
        return cached;
    if (config->gameplayPrefabName.empty()) {
        LogError("SkydiveGadgetsCache:TryGetSkydiveGadget: skydiveGadgetConfig.GameplayPrefabName is null or empty");
        return nullptr;
    }
    return LoadModel(config->gameplayPrefabName, {"SkydiveGadgetsCache:TryGetSkydiveGadget",
                                                  "get ISkydiveGadgetItem failed from loadedPrefab of skydiveGadget"});
}

} // namespace game
