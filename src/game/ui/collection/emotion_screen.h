#pragma once

#include "game/data/api/item_configs.h"
#include "game/ui/collection/outfit_screen.h"

namespace game {

/// What the emotion and sticker screens share: the items of the match's wheel, owned ones first. Equipping opens the
/// wheel to choose the slot; an item in any slot is the one in use. A purchase does not equip.
class WheelItemScreen : public OutfitScreen {
public:
    /// Owned first, then by rarity, ties in catalog order; an unowned item of a limited event is left out.
    static std::vector<const ItemConfig*> SortedItems(std::span<const ItemConfig* const> catalog, const IdList& owned);

protected:
    /// The owned ids of the screen's kind.
    virtual const IdList& OwnedIds() const = 0;

    std::string EquippedId(const ItemConfig* listedItem) const override;
    bool IsOwned(const ItemConfig& item) const override;
    void Equip(const ItemConfig& item) override;
    bool EquipsOnPurchase() const override { return false; }
};

/// The dances. The character on the podium dances the chosen one, and goes on dancing while the player picks its slot
/// of the wheel. The screen opens again on the dance chosen last.
class EmotionScreen final : public WheelItemScreen {
protected:
    void OnEnable() override;
    void OnDisable() override;
    std::vector<const ItemConfig*> CollectItems() const override;
    std::optional<std::size_t> InitialSelection(std::span<const ItemConfig* const> items) const override;
    const IdList& OwnedIds() const override;
    void ShowAgain() override;
    void ShowModel(const ItemConfig& item) override;
    bool UsesLobbyPodium() const override;

private:
    std::string m_lastSelectedId;
};

/// The stickers, each shown as its picture. The screen opens again at the place chosen last, whatever stands there
/// now.
class StickersScreen final : public WheelItemScreen {
public:
    void Describe(Fields& fields) override;

protected:
    void OnDisable() override;
    std::vector<const ItemConfig*> CollectItems() const override;
    std::optional<std::size_t> InitialSelection(std::span<const ItemConfig* const> items) const override;
    const IdList& OwnedIds() const override;
    void ShowAgain() override;
    void ShowModel(const ItemConfig& item) override;

private:
    Ref<Image> m_iconStickerPreview;
    std::size_t m_lastSelectedIndex = 0;
};

} // namespace game
