#include "game/character/combat/items/kits_cache.h"

#include "game/character/combat/holder.h"

namespace game {

void KitsCache::Describe(Fields& fields) {
    fields.Required("builderKit", m_builderKit);
    fields.Optional("kitsCache", m_models);
}

void KitsCache::Bind(ICharacterHandler& character) {
    AttachToHand(Object(), character);
    m_builderKit->Bind(character);
}

KitItem* KitsCache::TryGetKit(const KitConfig& config) {
    if (KitItem* cached = FindModel(config))
        return cached;
    if (config.equipPrefabName.empty()) {
        LogError("KitsCache:TryGetKit: kitConfig.EquipPrefabName is null or empty");
        return nullptr;
    }
    return LoadModel(config.equipPrefabName, {"KitsCache:TryGetKit", "get IKitItem failed from loadedPrefab of kit"});
}

} // namespace game
