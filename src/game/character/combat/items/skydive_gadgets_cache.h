/*
 * Declares a character's cache of skydive gadgets, built on the common model cache.
 */
#pragma once

#include "game/character/combat/items/model_cache.h"
#include "game/character/combat/items/skydive_gadget_item.h"

namespace game {

class SkydiveGadgetsCache final : public ModelCache<SkydiveGadgetItem>, public ISkydiveGadgetsCache {
public:
    void Prepare(ICharacterHandler& character) override;
    ISkydiveGadgetItem* TryGetSkydiveGadget(const SkydiveGadgetConfig* config) override;
    // Reaches the cached models because they are loaded as children of the cache's object,
    // inactive ones too.
    void SetLayerForAllActiveGraphicsObjects(int layer) override { Object().SetLayerWithDescendants(layer); }

    void Describe(Fields& fields) override { fields.Optional("skydiveGadgetsCache", m_models); }
};

} // namespace game
