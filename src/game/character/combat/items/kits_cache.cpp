#include "game/character/combat/items/kits_cache.h"

#include "game/app/api/game.h"
#include "game/character/combat/holder.h"
#include "game/data/api/entity_libary_config.h"

namespace game {

void KitsCache::Describe(Fields& fields) {
    fields.Required("builderKit", m_builderKit);
    fields.Optional("kitsCache", m_models);
}

void KitsCache::Bind(ICharacterHandler& character) {
    AttachToHand(Object(), character);
    m_builderKit->Bind(character);
    BuildKitTemplates();
}

// A kit's template is built from its definition when it is first used. Every battle uses them, so they are built as
// the characters are set up rather than in the fight, where a bot's first kit then only copies it.
void KitsCache::BuildKitTemplates() {
    for (const KitConfig* kit : Game::Config().entityLibary->kits)
        if (kit && !kit->equipPrefabName.empty())
            if (const Template* source = LoadAsset<Template>(kit->equipPrefabName))
                source->Original();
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
