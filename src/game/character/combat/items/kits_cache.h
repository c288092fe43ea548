/*
 * Keeps one character's kit models, found by their config, and the builder kit beside them.
 */
#pragma once

#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/items/builder_kit.h"
#include "game/character/combat/items/kit_item.h"
#include "game/character/combat/items/model_cache.h"

namespace game {

class KitsCache final : public ModelCache<KitItem>, public IKitsCache {
public:
    void Bind(ICharacterHandler& character);
    void EnableBuilderKit(bool enable) override { m_builderKit->Object().SetActive(enable); }
    // Null means that the config names no prefab or that loading failed. A freshly loaded model is
    // still inactive.
    KitItem* TryGetKit(const KitConfig& config);

    void Describe(Fields& fields) override;

private:
    static void BuildKitTemplates();

    Ref<BuilderKit> m_builderKit;
};

} // namespace game
