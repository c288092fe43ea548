#pragma once

#include "game/data/api/item_configs.h"
#include "game/ui/collection/outfit_screen.h"

namespace game {

/// The skins of the owned gliders; equipping makes a skin its glider's current one, which the next drop uses.
class FlyGadgetScreen final : public OutfitScreen {
public:
    /// Owned gliders by rarity, each followed by all of its skins, those of a limited event included.
    static std::vector<const ItemConfig*> ListedSkins(std::span<const SkydiveGadgetConfig* const> catalog,
                                                      const IdList& ownedGadgets, const IdList& ownedSkins);

protected:
    std::vector<const ItemConfig*> CollectItems() const override;
    std::string EquippedId(const ItemConfig* listedItem) const override;
    bool IsOwned(const ItemConfig& item) const override;
    void Equip(const ItemConfig& item) override;
    void ShowAgain() override;
    void BindCard(ItemCard& card, const ItemConfig& item, bool owned) override;
};

} // namespace game
